// Settings of the product itself that are not kept in the settings file.
#pragma once

// The support contact named in the computer's internal-error message.
inline constexpr const char* SupportAddress = "support@tumbrelvane.example";

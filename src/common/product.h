// Settings of the product itself that are not kept in the settings file.
#pragma once

// The support contact named in the computer's internal-error message.
inline constexpr const char* SupportAddress = "support@tumbrelvane.example";
// The product's web site, shown and opened by the About box.
inline constexpr const char* ProductWebsiteAddress = "https://tumbrelvane.example/";
// Its how-to-play page, opened by the Help menu.
inline constexpr const char* HowToPlayPageAddress = "https://tumbrelvane.example/howtoplay.html";

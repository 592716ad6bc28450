// Settings of the product itself that are not kept in the settings file.
#pragma once

// The product's web host, the one place that names it: a placeholder until the site exists.
#define TUMBRELVANE_WEB_HOST "https://tumbrelvane.example"

// The support contact named in the computer's internal-error message.
inline constexpr const char* SupportAddress = "support@tumbrelvane.example";
// The product's web site, shown and opened by the About box.
inline constexpr const char* ProductWebsiteAddress = TUMBRELVANE_WEB_HOST "/tumbrelvane";
// Its how-to-play page, opened by the Help menu.
inline constexpr const char* HowToPlayPageAddress = TUMBRELVANE_WEB_HOST "/tumbrelvane/howtoplay.html";

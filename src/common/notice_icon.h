// The icon of a message box.
#pragma once

enum class NoticeIcon { None, Exclamation, Critical };

// Opening a document or a web address with the desktop's associated application.
#pragma once

#include <string>

class Shell {
 public:
  virtual ~Shell() = default;
  // A document (named relative to the working folder, or by its full path) or a web address, opened
  // with workingFolder as the opener's working directory; the process's own current directory is
  // left as it was. The result is ignored, as the callers want.
  virtual void Open(const std::string& target, const std::string& workingFolder) = 0;
};

class DesktopShell final : public Shell {
 public:
  void Open(const std::string& target, const std::string& workingFolder) override;
};

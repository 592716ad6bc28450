// Opening a document or a web address with the desktop's associated application.
#pragma once

#include <string>

class Shell {
 public:
  virtual ~Shell() = default;
  // A local file path or a web address; the result is ignored, as the callers want.
  virtual void Open(const std::string& target) = 0;
};

class DesktopShell final : public Shell {
 public:
  void Open(const std::string& target) override;
};

// What the table engine asks of the window that shows it, and of the datagram link to a remote
// opponent. Each call returns when its step is done; a message box or dialog is closed by then.
#pragma once

#include <string>

#include "common/notice_icon.h"
#include "common/settings_record.h"

class TableView {
 public:
  virtual ~TableView() = default;
  // A message box with an OK button.
  virtual void Notice(const std::string& title, const std::string& text, NoticeIcon icon) = 0;
  // The invitation dialog, modal; its answer comes back as InvitationAccepted or InvitationRejected.
  virtual void AskInvitation() = 0;
  // The statistics file: re-read, the change counted, written back (or kept for the next save).
  virtual void CountResult(const StatsChange& change) = 0;
  // The window's size for a table of this many slots.
  virtual void SizeTable(int stackSize) = 0;
};

class DatagramPort {
 public:
  virtual ~DatagramPort() = default;
  // One datagram with this text to the opponent; nothing happens when it cannot be sent.
  virtual void Send(const std::string& text) = 0;
};

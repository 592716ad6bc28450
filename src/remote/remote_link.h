// The datagram socket to the remote opponent: one bound local port, the opponent's host and port, one
// datagram per message. Every datagram is read as soon as it arrives: one from anyone but the opponent
// is dropped there, the opponent's go into the link's queue. The queue is handled from the event loop
// one message at a time, never inside the socket's handler and never inside the handling of another
// message, and it waits while a modal window is open, up to its bound.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <string>

#include "remote/message_codec.h"

class QUdpSocket;
class QWidget;

struct RemoteDatagram {
  std::string text;
  QHostAddress sender;
  quint16 senderPort = 0;
};

class RemoteLink : public QObject {
  Q_OBJECT

 public:
  explicit RemoteLink(QObject* parent = nullptr);
  ~RemoteLink() override;

  // The address the local port is bound on. Unset: every interface of the opponent's address family.
  QHostAddress bindAddress;

  // The opponent's host as typed (a name or a dotted address); resolved here once.
  void SetRemoteHost(const QString& host);
  QString RemoteHost() const { return remoteHost_; }
  // False when the socket rejects the port.
  bool SetRemotePort(qint32 port);
  qint32 RemotePort() const { return remotePort_; }
  bool IsBound() const;
  // Binds the local port; false (and still unbound) when that fails.
  bool Bind(qint32 port);
  quint16 LocalPort() const;
  QHostAddress LocalAddress() const;
  // This machine's address as shown to the user: its first non-loopback IPv4 address.
  static QString LocalIP();

  // One datagram to the opponent; nothing happens when it cannot be sent.
  void Send(const std::string& text);
  // The oldest waiting datagram, removed from the queue; false when none waits.
  bool GetData(RemoteDatagram& datagram);
  // True when the datagram comes from the configured opponent's address and port.
  bool FromRemote(const RemoteDatagram& datagram) const;
  // True while a datagram waits to be read from the socket or to be handled.
  bool Pending() const;
  // The datagrams waiting to be handled, and their bytes.
  std::size_t QueuedCount() const { return queue_.size(); }
  std::size_t QueuedBytes() const { return queuedBytes_; }
  // A datagram longer than any message is kept as its first bytes: enough to show that it is too long.
  static constexpr std::size_t kMaxKeptBytes = kSetupLength + 1;
  // The most the queue holds while a modal window keeps it, far more than a game sends in a turn: small
  // messages by the count, the longest (a set-up, or a datagram cut to its first bytes) by the bytes.
  static constexpr std::size_t kMaxQueued = 1024;
  static constexpr std::size_t kMaxQueuedBytes = 256 * kMaxKeptBytes;

  // A datagram as read from the socket: dropped unless it comes from the opponent, cut to its first
  // bytes, and put at the end of the queue while the queue has room; its handling follows from the event
  // loop.
  void Enqueue(RemoteDatagram datagram);
  // Handles the waiting datagrams in order, one at a time, until the queue is empty or a modal window
  // opens. Does nothing while a handling is under way: that one goes on with the queue when it returns.
  void Dispatch();
  // From now on nothing is read or handled, and what waits is dropped; sending still works.
  void StopReceiving();

 signals:
  // One waiting datagram may be handled now (read it with GetData).
  void dataArrival();
  // The queue was full and the opponent's datagrams were dropped; said once until the queue empties.
  void dropped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadAll();
  RemoteDatagram PopFront();
  void ScheduleDispatch();
  void WaitForClose(QWidget* modal);

  QUdpSocket* socket_;
  QString remoteHost_;
  QHostAddress remoteAddress_;
  qint32 remotePort_ = 0;
  std::deque<RemoteDatagram> queue_;
  std::size_t queuedBytes_ = 0;
  unsigned long reads_ = 0;
  bool dispatching_ = false;
  bool receiving_ = true;
  bool droppedSinceEmpty_ = false;
  QTimer dispatchSoon_;         // zero-interval: the next turn of the event loop
  QPointer<QWidget> blocking_;  // the modal window the queue waits for
};

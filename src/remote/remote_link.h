// The datagram socket to the remote opponent: one bound local port, the opponent's host and port, one
// datagram per message. Datagrams wait in arrival order while a modal window is open or while the
// previous one is still being handled, so their handling never nests.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <string>

class QUdpSocket;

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

  // The address the local port is bound on: every interface unless a test narrows it.
  QHostAddress bindAddress{QHostAddress::Any};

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

 signals:
  // One waiting datagram may be handled now (read it with GetData).
  void dataArrival();

 private:
  void ReadAll();
  void Deliver();

  QUdpSocket* socket_;
  QString remoteHost_;
  QHostAddress remoteAddress_;
  qint32 remotePort_ = 0;
  std::deque<RemoteDatagram> queue_;
  unsigned long reads_ = 0;
  bool delivering_ = false;
  QTimer retry_;  // while a modal window holds the queue back
};

#include "remote/remote_link.h"

#include <QApplication>
#include <QEvent>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QWidget>
#include <utility>

RemoteLink::RemoteLink(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this)) {
  // The handler only reads: whatever handles a message runs later, so the socket's signal is never
  // held up by a window that a message opens.
  connect(socket_, &QUdpSocket::readyRead, this, &RemoteLink::ReadAll);
  dispatchSoon_.setSingleShot(true);
  dispatchSoon_.setInterval(0);
  connect(&dispatchSoon_, &QTimer::timeout, this, &RemoteLink::Dispatch);
}

RemoteLink::~RemoteLink() = default;

void RemoteLink::SetRemoteHost(const QString& host) {
  remoteHost_ = host;
  remoteAddress_ = QHostAddress(host);
  if (remoteAddress_.isNull() && !host.isEmpty()) {
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress& a : info.addresses())
      if (a.protocol() == QAbstractSocket::IPv4Protocol || remoteAddress_.isNull()) {
        remoteAddress_ = a;
        if (a.protocol() == QAbstractSocket::IPv4Protocol) break;
      }
  }
}

bool RemoteLink::SetRemotePort(qint32 port) {
  if (port < 0 || port > 65535) return false;
  remotePort_ = port;
  return true;
}

bool RemoteLink::IsBound() const { return socket_->state() == QAbstractSocket::BoundState; }

bool RemoteLink::Bind(qint32 port) {
  if (port < 0 || port > 65535) return false;
  // Every interface of the family the opponent's address belongs to, so that the replies of an IPv4
  // opponent reach an IPv4 socket and those of an IPv6 one an IPv6 socket.
  QHostAddress address = bindAddress;
  if (address.isNull()) {
    const auto family = remoteAddress_.protocol();
    address = family == QAbstractSocket::IPv4Protocol   ? QHostAddress(QHostAddress::AnyIPv4)
              : family == QAbstractSocket::IPv6Protocol ? QHostAddress(QHostAddress::AnyIPv6)
                                                        : QHostAddress(QHostAddress::Any);
  }
  if (socket_->bind(address, static_cast<quint16>(port), QAbstractSocket::DontShareAddress)) return true;
  socket_->abort();
  return false;
}

quint16 RemoteLink::LocalPort() const { return socket_->localPort(); }

QHostAddress RemoteLink::LocalAddress() const { return socket_->localAddress(); }

QString RemoteLink::LocalIP() {
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
  return QHostAddress(QHostAddress::LocalHost).toString();
}

void RemoteLink::Send(const std::string& text) {
  if (remoteAddress_.isNull() || remotePort_ <= 0) return;
  socket_->writeDatagram(text.data(), static_cast<qint64>(text.size()), remoteAddress_,
                         static_cast<quint16>(remotePort_));
}

bool RemoteLink::GetData(RemoteDatagram& datagram) {
  if (queue_.empty()) return false;
  datagram = PopFront();
  ++reads_;
  return true;
}

RemoteDatagram RemoteLink::PopFront() {
  RemoteDatagram front = std::move(queue_.front());
  queue_.pop_front();
  queuedBytes_ -= front.text.size();
  if (queue_.empty()) droppedSinceEmpty_ = false;
  return front;
}

bool RemoteLink::FromRemote(const RemoteDatagram& datagram) const {
  return !remoteAddress_.isNull() && datagram.senderPort == remotePort_ &&
         datagram.sender.isEqual(remoteAddress_, QHostAddress::TolerantConversion);
}

bool RemoteLink::Pending() const { return (receiving_ && socket_->hasPendingDatagrams()) || !queue_.empty(); }

void RemoteLink::ReadAll() {
  // Only the first bytes of each datagram are read: the rest could never make a message.
  while (receiving_ && socket_->hasPendingDatagrams()) {
    const QNetworkDatagram d = socket_->receiveDatagram(static_cast<qint64>(kMaxKeptBytes));
    const QByteArray data = d.data();
    Enqueue({std::string(data.constData(), static_cast<std::size_t>(data.size())), d.senderAddress(),
             static_cast<quint16>(d.senderPort())});
  }
}

void RemoteLink::Enqueue(RemoteDatagram datagram) {
  if (!receiving_ || !FromRemote(datagram)) return;
  if (datagram.text.size() > kMaxKeptBytes) datagram.text.resize(kMaxKeptBytes);
  if (queue_.size() >= kMaxQueued || queuedBytes_ + datagram.text.size() > kMaxQueuedBytes) {
    if (!std::exchange(droppedSinceEmpty_, true)) emit dropped();
    return;
  }
  queuedBytes_ += datagram.text.size();
  queue_.push_back(std::move(datagram));
  ScheduleDispatch();
}

void RemoteLink::StopReceiving() {
  receiving_ = false;
  disconnect(socket_, &QUdpSocket::readyRead, this, &RemoteLink::ReadAll);
  dispatchSoon_.stop();
  queue_.clear();
  queuedBytes_ = 0;
}

void RemoteLink::ScheduleDispatch() {
  if (receiving_ && !queue_.empty() && !dispatchSoon_.isActive()) dispatchSoon_.start();
}

void RemoteLink::Dispatch() {
  if (dispatching_) return;  // a message's window is open: its handling goes on with the queue afterwards
  dispatching_ = true;
  while (!queue_.empty()) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      WaitForClose(modal);
      break;
    }
    const unsigned long readsBefore = reads_;
    emit dataArrival();
    if (reads_ == readsBefore && !queue_.empty()) PopFront();  // nobody read it
  }
  dispatching_ = false;
}

// The queue goes on when the window is hidden or destroyed; another modal window under it then holds
// it again.
void RemoteLink::WaitForClose(QWidget* modal) {
  if (blocking_ == modal) return;
  if (blocking_) blocking_->removeEventFilter(this);
  blocking_ = modal;
  modal->installEventFilter(this);
  connect(modal, &QObject::destroyed, this, &RemoteLink::ScheduleDispatch, Qt::UniqueConnection);
}

bool RemoteLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == blocking_ && event->type() == QEvent::Hide) {
    blocking_->removeEventFilter(this);
    blocking_ = nullptr;
    ScheduleDispatch();
  }
  return QObject::eventFilter(watched, event);
}

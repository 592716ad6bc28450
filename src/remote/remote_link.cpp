#include "remote/remote_link.h"

#include <QApplication>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
constexpr int kRetryMs = 20;
bool ModalWindowOpen() { return QApplication::activeModalWidget() != nullptr; }
}  // namespace

RemoteLink::RemoteLink(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this)) {
  connect(socket_, &QUdpSocket::readyRead, this, [this] {
    ReadAll();
    Deliver();
  });
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, &RemoteLink::Deliver);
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
  if (socket_->bind(bindAddress, static_cast<quint16>(port), QAbstractSocket::DontShareAddress)) return true;
  socket_->abort();
  return false;
}

quint16 RemoteLink::LocalPort() const { return socket_->localPort(); }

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
  datagram = std::move(queue_.front());
  queue_.pop_front();
  ++reads_;
  return true;
}

bool RemoteLink::FromRemote(const RemoteDatagram& datagram) const {
  return !remoteAddress_.isNull() && datagram.senderPort == remotePort_ &&
         datagram.sender.isEqual(remoteAddress_, QHostAddress::TolerantConversion);
}

bool RemoteLink::Pending() const { return socket_->hasPendingDatagrams() || !queue_.empty(); }

void RemoteLink::ReadAll() {
  while (socket_->hasPendingDatagrams()) {
    const QNetworkDatagram d = socket_->receiveDatagram();
    const QByteArray data = d.data();
    queue_.push_back({std::string(data.constData(), static_cast<std::size_t>(data.size())), d.senderAddress(),
                      static_cast<quint16>(d.senderPort())});
  }
}

void RemoteLink::Deliver() {
  if (delivering_) return;  // the handler under way returns to the loop below
  delivering_ = true;
  while (!queue_.empty()) {
    if (ModalWindowOpen()) {
      retry_.start();
      break;
    }
    const unsigned long readsBefore = reads_;
    emit dataArrival();
    if (reads_ == readsBefore && !queue_.empty()) queue_.pop_front();  // nobody read it
  }
  delivering_ = false;
}

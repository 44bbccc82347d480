/*
 * Runs a dbus-daemon of the test's own. start writes a configuration file and launches the daemon.
 * It then reads the bus address the daemon prints and keeps it. connect opens named connections
 * and remembers the names, so stop can close them before ending the daemon.
 */
#include "privatebus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// A Unix socket path must fit into 108 bytes.
constexpr qsizetype kMaxSocketPath = 100;

// The policy lets any connection send anywhere and own any name, so fake services can take names
// such as org.freedesktop.login1.
QByteArray Configuration(const QString& socketPath) {
    QByteArray xml =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:path=SOCKET</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n";
    // The SOCKET placeholder becomes the socket path, encoded for the file system.
    xml.replace("SOCKET", QFile::encodeName(socketPath));
    return xml;
}

}  // namespace

PrivateBus::~PrivateBus() { stop(); }

bool PrivateBus::start(const QString& folder) {
    // Stopped first, so a second start ends the earlier daemon and its connections.
    stop();
    error_.clear();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon is not installed (package dbus)");
        return false;
    }
    const QString socket = QDir(folder).absoluteFilePath(QStringLiteral("bus"));
    // Measured in encoded bytes, the unit the socket path limit counts.
    if (QFile::encodeName(socket).size() > kMaxSocketPath) {
        error_ = QStringLiteral("socket path too long: ") + socket;
        return false;
    }
    const QString config = QDir(folder).absoluteFilePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Configuration(socket)) < 0) {
        error_ = QStringLiteral("cannot write ") + config;
        return false;
    }
    file.close();
    daemon_.setProgram(program);
    // --nofork keeps the daemon as this child process, so terminate reaches it. --print-address=1
    // writes the address to standard output.
    daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                          QStringLiteral("--print-address=1")});
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start();
    if (!daemon_.waitForStarted(10000)) {
        error_ = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    QByteArray line;
    while (!line.contains('\n') && daemon_.waitForReadyRead(10000)) line += daemon_.readAllStandardOutput();
    address_ = QString::fromUtf8(line).trimmed();
    if (address_.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon gave no address: ") +
                 QString::fromUtf8(daemon_.readAllStandardError());
        // The daemon may still be running, so it is ended here.
        stop();
        return false;
    }
    return true;
}

void PrivateBus::stop() {
    for (const QString& name : std::as_const(connections_)) QDBusConnection::disconnectFromBus(name);
    connections_.clear();
    address_.clear();
    // The connections and address are cleared even when no daemon runs, so isRunning turns false.
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    // Asks first, then kills the daemon if it is still there after 5 s.
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    // Recorded even if connecting fails, so stop still drops the name.
    connections_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

void PrivateBus::becomeSessionAndSystemBus() const {
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
}

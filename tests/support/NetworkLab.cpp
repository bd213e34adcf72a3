#include "NetworkLab.h"

#include <QNetworkDatagram>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool g_active = false;
int g_tun = -1;

bool failed(QString *why, const char *step)
{
    *why =
        QString::fromLatin1(step) + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
    return false;
}

ifreq request(const char *name)
{
    ifreq req{};
    std::snprintf(req.ifr_name, IFNAMSIZ, "%s", name);
    return req;
}

bool raise(int sock, const char *name)
{
    ifreq req = request(name);
    if (ioctl(sock, SIOCGIFFLAGS, &req) != 0)
        return false;
    req.ifr_flags |= IFF_UP | IFF_RUNNING;
    return ioctl(sock, SIOCSIFFLAGS, &req) == 0;
}

bool setAddress(int sock, const char *name, unsigned long what, const char *address)
{
    ifreq req = request(name);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    inet_pton(AF_INET, address, &in.sin_addr);
    std::memcpy(&req.ifr_addr, &in, sizeof in);
    return ioctl(sock, what, &req) == 0;
}

// The name server the lab's resolver configuration names, visible only in this process's
// mount namespace; the file itself goes at once.
bool pointResolverHere(QString *why)
{
    if (access("/etc/resolv.conf", F_OK) != 0)
        return true; // without the file the resolver asks 127.0.0.1 anyway
    char dir[] = "/tmp/scrivlet-lab-XXXXXX";
    if (!mkdtemp(dir))
        return failed(why, "temporary folder");
    const std::string conf = std::string(dir) + "/resolv.conf";
    FILE *f = std::fopen(conf.c_str(), "w");
    if (!f)
        return failed(why, "resolver configuration");
    std::fputs("nameserver 127.0.0.1\n", f);
    std::fclose(f);
    const bool bound = mount(conf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    const int error = errno;
    unlink(conf.c_str());
    rmdir(dir);
    errno = error;
    return bound || failed(why, "cover /etc/resolv.conf");
}

// An interface with an address and the default route, so the engine sees a network to work
// on; what it sends there queues on a device nobody reads.
bool addDeadEnd(int sock, QString *why)
{
    const int tun = open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (tun < 0)
        return failed(why, "/dev/net/tun");
    ifreq req = request("lab0");
    req.ifr_flags = IFF_TUN | IFF_NO_PI;
    if (ioctl(tun, TUNSETIFF, &req) != 0)
        return failed(why, "tun device");
    // The descriptor stays open for the life of the process: closing it removes the device.
    // What reaches it is what would have left the machine.
    g_tun = tun;
    // Without IPv6 the kernel sends nothing there of its own (router and neighbour queries).
    if (FILE *v6 = std::fopen("/proc/sys/net/ipv6/conf/lab0/disable_ipv6", "w")) {
        std::fputs("1", v6);
        std::fclose(v6);
    }
    if (!setAddress(sock, req.ifr_name, SIOCSIFADDR, "10.211.0.1") ||
        !setAddress(sock, req.ifr_name, SIOCSIFNETMASK, "255.255.255.0") ||
        !raise(sock, req.ifr_name))
        return failed(why, "tun address");
    rtentry route{};
    for (sockaddr *a : {&route.rt_dst, &route.rt_gateway, &route.rt_genmask})
        a->sa_family = AF_INET;
    route.rt_flags = RTF_UP;
    route.rt_dev = req.ifr_name;
    if (ioctl(sock, SIOCADDRT, &route) != 0)
        return failed(why, "default route");
    return true;
}

} // namespace

bool NetworkLab::enter(QString *why)
{
    // The machine's namespaces, to go back to when the lab cannot be finished.
    const int machineNet = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    const int machineMounts = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
    bool ok = false;
    if (machineNet < 0 || machineMounts < 0) {
        failed(why, "own namespaces");
    } else if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
        failed(why, "unshare");
    } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        // Nothing mounted from here on may reach the machine's mount namespace.
        failed(why, "private mounts");
    } else if (pointResolverHere(why)) {
        const int sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (sock < 0) {
            failed(why, "socket");
        } else {
            ok = (raise(sock, "lo") || failed(why, "loopback")) && addDeadEnd(sock, why);
            close(sock);
        }
    }
    if (!ok && machineNet >= 0 && machineMounts >= 0) {
        setns(machineNet, CLONE_NEWNET);
        setns(machineMounts, CLONE_NEWNS);
    }
    for (const int fd : {machineNet, machineMounts}) {
        if (fd >= 0)
            close(fd);
    }
    g_active = ok;
    return ok;
}

bool NetworkLab::active()
{
    return g_active;
}

int NetworkLab::takeOutgoing()
{
    int packets = 0;
    char packet[65536];
    while (g_tun >= 0) {
        const ssize_t n = read(g_tun, packet, sizeof packet);
        if (n <= 0)
            break;
        // IPv6 control messages of the kernel's own are no page's doing.
        const bool v6Control = (packet[0] & 0xf0) == 0x60 && n > 6 && quint8(packet[6]) == 58;
        if (!v6Control)
            ++packets;
    }
    return packets;
}

UdpSink::UdpSink()
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
        while (m_socket.hasPendingDatagrams()) {
            m_socket.receiveDatagram();
            ++m_datagrams;
        }
    });
}

NameServer::NameServer()
{
    m_socket.bind(QHostAddress::LocalHost, 53);
    connect(&m_socket, &QUdpSocket::readyRead, this, &NameServer::answer);
}

void NameServer::answer()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram query = m_socket.receiveDatagram();
        const QByteArray q = query.data();
        // The question: length-prefixed labels after the 12-byte header, then type and class.
        QStringList labels;
        qsizetype i = 12;
        while (i < q.size() && q.at(i) != 0) {
            const int n = quint8(q.at(i));
            labels << QString::fromLatin1(q.mid(i + 1, n));
            i += n + 1;
        }
        if (i + 5 > q.size())
            continue;
        m_names << labels.join(QLatin1Char('.')).toLower();
        // Same id, "response, recursion available, no such name", the question echoed.
        const QByteArray reply = q.left(2) +
                                 QByteArray("\x81\x83\x00\x01\x00\x00\x00\x00\x00\x00", 10) +
                                 q.mid(12, i + 5 - 12);
        m_socket.writeDatagram(reply, query.senderAddress(), quint16(query.senderPort()));
    }
}

// a11ytree PID: what a screen reader sees of the running program with that
// process id, read over AT-SPI: one line per object, the roles from the
// application down joined by '/', a tab, and its name (newlines as \n).
// The program must run with accessibility on and the AT-SPI bus up.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTextStream>

namespace {

// An accessible object as AT-SPI names it: the bus name of its application and its object path,
// sent over D-Bus as a struct of the two in that order.
struct Ref {
    QString service;
    QDBusObjectPath path;
};

// Both operators keep the order service, then path; qDBusRegisterMetaType needs the pair of them.
QDBusArgument &operator<<(QDBusArgument &a, const Ref &r)
{
    a.beginStructure();
    a << r.service << r.path;
    a.endStructure();
    return a;
}

const QDBusArgument &operator>>(const QDBusArgument &a, Ref &r)
{
    a.beginStructure();
    a >> r.service >> r.path;
    a.endStructure();
    return a;
}

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// Blocks for up to 5000 ms; a failed or timed-out call comes back as an error message, which the
// QDBusReply built from it marks invalid.
QDBusMessage call(const QDBusConnection &bus, const Ref &r, const QString &iface, const QString &method,
                  const QVariantList &args = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(r.service, r.path.path(), iface, method);
    m.setArguments(args);
    return bus.call(m, QDBus::Block, 5000);
}

// Prints the line of `r` before those of its children, depth first, so each line's role path
// begins with its parent's; on a failed reply the role or name is empty and no children are
// followed.
void walk(const QDBusConnection &bus, const Ref &r, const QString &parent, QTextStream &out)
{
    const QString role = QDBusReply<QString>(call(bus, r, kAccessible, QStringLiteral("GetRoleName"))).value();
    const QDBusReply<QDBusVariant> name =
        call(bus, r, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {kAccessible, QStringLiteral("Name")});
    const QString roles = parent.isEmpty() ? role : parent + u'/' + role;
    // Newlines in a name are written as a backslash and n, so each object stays on one output
    // line.
    out << roles << '\t' << name.value().variant().toString().replace(u'\n', QStringLiteral("\\n")) << '\n';
    const QDBusReply<QList<Ref>> children = call(bus, r, kAccessible, QStringLiteral("GetChildren"));
    for (const Ref &child : children.value())
        walk(bus, child, roles, out);
}

} // namespace

Q_DECLARE_METATYPE(Ref)

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    bool ok = false;
    // Any other argument count, or a number that does not parse, leaves ok false and prints the
    // usage.
    const uint pid = argc == 2 ? QString::fromLocal8Bit(argv[1]).toUInt(&ok) : 0;
    if (!ok) {
        err << "usage: a11ytree PID\n";
        return 2;
    }
    // Registered before any reply is read, so QDBusReply can turn the structs and arrays of them
    // into Ref and QList<Ref>.
    qDBusRegisterMetaType<Ref>();
    qDBusRegisterMetaType<QList<Ref>>();

    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        err << "no AT-SPI bus: " << address.error().message() << '\n';
        return 1;
    }
    const QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    const Ref root{QStringLiteral("org.a11y.atspi.Registry"),
                   QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    // The registry root's children are the applications; the first whose bus name belongs to
    // process `pid` is walked, and the program stops there.
    const QDBusReply<QList<Ref>> apps = call(bus, root, kAccessible, QStringLiteral("GetChildren"));
    QTextStream out(stdout);
    for (const Ref &a : apps.value())
        if (bus.interface()->servicePid(a.service).value() == pid) {
            walk(bus, a, QString(), out);
            return 0;
        }
    err << "no application with process id " << pid << '\n';
    return 1;
}

#include "tablereader.h"

#include "tableprotocol.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace platform {

namespace {

// Far more than the real table needs; a reply beyond it is not trusted.
constexpr qint64 kMaxReply = 64 * 1024 * 1024;

TableData failure(ReadError e, const char *detail)
{
    TableData t;
    t.error = e;
    t.detail = detail;
    return t;
}

} // namespace

TableData readTableIsolated(const QString &path, const QString &table, int deadlineMs, const QString &helper)
{
    const QString program =
        helper.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/tesmarin-mdbread") : helper;
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());

    QByteArray reply;
    bool tooLong = false, timedOut = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        reply += process.readAllStandardOutput();
        if (reply.size() > kMaxReply && !tooLong) {
            tooLong = true;
            process.kill();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        process.kill();
    });

    process.start(program, {path, table});
    if (!process.waitForStarted(deadlineMs))
        return failure(ReadError::HelperFailed, "start");
    deadline.start(deadlineMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    reply += process.readAllStandardOutput();

    if (timedOut)
        return failure(ReadError::TimedOut, "");
    if (tooLong || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failure(ReadError::Damaged, "helper");
    auto decoded = decodeTable(std::string_view(reply.constData(), static_cast<std::size_t>(reply.size())));
    if (!decoded)
        return failure(ReadError::Damaged, "reply");
    return std::move(*decoded);
}

} // namespace platform

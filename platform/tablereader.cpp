/*
 * Runs the helper program on a path and table, gathers its standard output and turns it into a
 * TableData, bounded by a timer and a reply size. QProcess signals feed collect, which appends
 * output, and done, which decides the result on exit; the timer kills the helper and sets
 * timedOut_. Every outcome passes through finish, which stores result_ and posts finished from the
 * event loop, after which takeResult or waitForResult hands it over. running_ turns results of a
 * stopped or replaced run into nothing.
 */
#include "tablereader.h"

#include "tableprotocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace platform {

namespace {

// The real table's reply is some 8 KB. A reply beyond this bound is not
// trusted, and the bound keeps what the program holds while decoding small.
constexpr qint64 kMaxReply = 1024 * 1024;

// Only error and detail are set; fields and rows stay empty.
TableData failure(ReadError e, const char *detail)
{
    TableData t;
    t.error = e;
    t.detail = detail;
    return t;
}

} // namespace

TableReader::TableReader(QObject *parent) : QObject(parent)
{
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setStandardInputFile(QProcess::nullDevice());
    deadline_.setSingleShot(true);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &TableReader::collect);
    connect(&process_, &QProcess::finished, this, &TableReader::done);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A helper that never started emits no finished, so this is its only way to a result.
        if (e == QProcess::FailedToStart && running_)
            finish(failure(ReadError::HelperFailed, "start"));
    });
    connect(&deadline_, &QTimer::timeout, this, [this] {
        // Set before the kill so that done reports TimedOut rather than Damaged.
        timedOut_ = true;
        process_.kill();
    });
}

TableReader::~TableReader()
{
    // Keeps signals raised during the kill from reaching slots of an object being destroyed.
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

void TableReader::start(const QString &path, const QString &table, int deadlineMs, const QString &helper)
{
    stop();
    // QProcess will not start while the old helper is still running, so its end is awaited
    // briefly.
    if (process_.state() != QProcess::NotRunning)
        process_.waitForFinished(1000);
    reply_.clear();
    tooLong_ = timedOut_ = false;
    result_.reset();
    running_ = true;
    deadline_.start(deadlineMs);
    const QString program =
        helper.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/tesmarin-mdbread") : helper;
    process_.start(program, {path, table});
}

void TableReader::stop()
{
    running_ = false;
    deadline_.stop();
    if (process_.state() != QProcess::NotRunning)
        process_.kill(); // reaped when it has gone; nothing is waited for here
}

void TableReader::collect()
{
    reply_ += process_.readAllStandardOutput();
    // tooLong_ ensures the helper is killed only once however much more output arrives.
    if (reply_.size() > kMaxReply && !tooLong_) {
        tooLong_ = true;
        process_.kill();
    }
}

void TableReader::done()
{
    if (!running_)
        return; // stopped: nobody waits for this one
    // Picks up output still in the pipe after the last readyRead.
    collect();
    // Checked first, since a helper killed by the timer also exits abnormally.
    if (timedOut_)
        return finish(failure(ReadError::TimedOut, ""));
    if (tooLong_ || process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
        return finish(failure(ReadError::Damaged, "helper"));
    auto decoded = decodeTable(std::string_view(reply_.constData(), static_cast<std::size_t>(reply_.size())));
    reply_.clear();
    finish(decoded ? std::move(*decoded) : failure(ReadError::Damaged, "reply"));
}

void TableReader::finish(TableData data)
{
    running_ = false;
    deadline_.stop();
    result_ = std::move(data);
    // From the event loop, so that whoever started the reading has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Nothing is emitted if the result was taken or a new reading started before this
            // runs.
            if (result_ && !running_)
                emit finished();
        },
        Qt::QueuedConnection);
}

TableData TableReader::waitForResult()
{
    // The timer's remaining time carries over; an inactive timer gives -1, taken as 0, so the wait
    // expires at once.
    const QDeadlineTimer deadline(std::max(deadline_.remainingTime(), 0));
    while (running_) {
        // The process's signals come from inside the wait.
        process_.waitForFinished(static_cast<int>(deadline.remainingTime()));
        if (!running_)
            break;
        if (process_.state() == QProcess::NotRunning) {
            // The helper is gone with no result recorded; this is reported as a failure to start.
            finish(failure(ReadError::HelperFailed, "start"));
        } else if (deadline.hasExpired()) {
            timedOut_ = true;
            process_.kill();
            // The wait lets done report the timeout; finish is called here only if it did not.
            process_.waitForFinished(1000);
            if (running_)
                finish(failure(ReadError::TimedOut, ""));
        }
    }
    return takeResult();
}

TableData TableReader::takeResult()
{
    // With nothing stored, the caller gets HelperFailed with detail "start".
    TableData data = result_ ? std::move(*result_) : failure(ReadError::HelperFailed, "start");
    result_.reset();
    return data;
}

TableData readTableIsolated(const QString &path, const QString &table, int deadlineMs, const QString &helper)
{
    // waitForResult needs no event loop, so a local reader suffices.
    TableReader reader;
    reader.start(path, table, deadlineMs, helper);
    return reader.waitForResult();
}

} // namespace platform

// Reads a table in the helper process tesmarin-mdbread, bounded in time and
// memory, so that no database file can hang or crash the program.
#pragma once

#include "mdbtable.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <optional>

namespace platform {

// One reading at a time. The program goes on while the helper runs;
// `finished` comes once, from the event loop, when the result is ready.
class TableReader : public QObject {
    Q_OBJECT
public:
    explicit TableReader(QObject *parent = nullptr);
    ~TableReader() override; // a helper still running is killed

    // `helper` empty: tesmarin-mdbread beside the program. A reading still
    // running is stopped first.
    void start(const QString &path, const QString &table, int deadlineMs = 5000, const QString &helper = {});
    // Kills the helper; no result follows.
    void stop();
    bool isRunning() const { return running_; }

    // The result, handed over (not copied: a large one is held only once).
    TableData takeResult();
    // Blocks, without an event loop, until the result is in; hands it over.
    TableData waitForResult();

signals:
    void finished();

private:
    void collect();
    void done();
    void finish(TableData data);

    QProcess process_;
    QTimer deadline_;
    QByteArray reply_;
    bool running_ = false, tooLong_ = false, timedOut_ = false;
    std::optional<TableData> result_;
};

// The blocking form of TableReader, for tools and tests.
TableData readTableIsolated(const QString &path, const QString &table, int deadlineMs = 5000,
                            const QString &helper = {});

} // namespace platform

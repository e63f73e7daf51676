// Stand-in for the Jet data control: opens one table of an Access file,
// keeps one row current, steps with four arrow buttons (first, previous,
// next, last) and fills the labels bound to it by field name.
#pragma once

#include "mdbtable.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QToolButton;

namespace platform {

class TableReader;

class DataControl : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Previous, Next, Last };

    using Reader = std::function<TableData(const QString &path, const QString &table)>;
    using Reporter = std::function<void(QWidget *window, const QString &message)>;

    explicit DataControl(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString &name) { databaseName_ = name; }
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString &table) { recordSource_ = table; }

    // Binds `label` to `field`; the label keeps its present text as its
    // stored caption until a row is current.
    void bind(QLabel *label, const QString &field);

    // Opens the table. The reading runs while the window goes on taking
    // input; when it ends the first row becomes current, or a failure leaves
    // every label with its stored caption and is reported once.
    void Refresh();
    bool isReading() const { return reading_; }
    // Lets go of the database: a reading still running is stopped.
    void Close();
    // Tells the user about the database the way a failed open is told.
    void report(const QString &message);

    int RecordCount() const { return static_cast<int>(data_.rows.size()); }
    int AbsolutePosition() const { return current_; } // -1 while no row is current
    QString value(const QString &field) const;         // in the current row

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();

    QToolButton *button(Button b) const { return buttons_[b]; }

    // How the table is read (default: the bounded helper process, in the
    // background; a reader set here is called at once, in Refresh) and how a
    // failure reaches the user (default: a message box over the window).
    void setReader(Reader reader) { reader_ = std::move(reader); }
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    void setReadDeadline(int ms) { deadlineMs_ = ms; }

    // The message shown for a failed open; empty when there is nothing to say.
    static QString failureMessage(const QString &path, const QString &table, const TableData &data,
                                  const QStringList &missingFields);

signals:
    void Reposition(); // the current row changed

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    struct Binding {
        QLabel *label;
        QString field;
        int column = -1;
    };
    void open(TableData data);
    void moveTo(int row);
    void fill();
    int column(const QString &field) const;

    QString databaseName_, recordSource_;
    std::vector<Binding> bindings_;
    TableData data_;
    int current_ = -1;
    QToolButton *buttons_[4];
    QLabel *caption_;
    Reader reader_;
    TableReader *helper_;
    bool reading_ = false;
    Reporter reporter_;
    int deadlineMs_ = 5000;
};

} // namespace platform

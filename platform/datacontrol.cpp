/*
 * Shows four arrow buttons around a caption and fills bound labels from one table row. Refresh
 * reads the table either through a reader set by the caller, synchronously, or through the
 * TableReader helper, whose finished signal passes the result to open. open discards the data on
 * error, resolves each binding's column by name, rejects rows of the wrong width, makes row 0
 * current and reports any failure once. Moves are clamped to the rows, refill the labels and emit
 * Reposition only when the row changes.
 */
#include "datacontrol.h"

#include "tablereader.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPolygon>
#include <QToolButton>

namespace platform {

namespace {

// What the control says to the user, all in one place.
namespace text {
const QString kTitle = QStringLiteral("Tesmarin");
const QString kMessage = QStringLiteral("データベースを正しく読み込めませんでした。\n\nファイル: %1\n原因: %2");
const QString kNotFound = QStringLiteral("ファイルが見つかりません。");
const QString kDirectory = QStringLiteral("この名前はフォルダーで、ファイルではありません。");
const QString kNotRegular = QStringLiteral("通常のファイルではありません。");
const QString kUnreadable = QStringLiteral("ファイルを読み取れません。");
const QString kLinkLoop = QStringLiteral("シンボリックリンクがループしていて、ファイルにたどり着けません。");
const QString kSystemSays = QStringLiteral("%1\nシステムの説明: %2");
const QString kEmpty = QStringLiteral("ファイルが空です（0 バイト）。");
const QString kNotAccess = QStringLiteral("Access データベースのファイルではないか、ファイルの先頭が壊れています。");
const QString kNoTable = QStringLiteral("テーブル「%1」がありません。");
const QString kDamaged = QStringLiteral("ファイルが壊れていて読み取れません。");
const QString kTimedOut = QStringLiteral("読み取りが時間内に終わりませんでした。ファイルが壊れている可能性があります。");
const QString kHelperFailed = QStringLiteral("読み取り用のプログラム tesmarin-mdbread を起動できません。");
const QString kMissingFields = QStringLiteral("テーブル「%1」に次のフィールドがありません: %2");
const QString kNoRows = QStringLiteral("テーブル「%1」に行がありません。");
} // namespace text

// Buttons are 18 pixels wide, two at each end. At a width of 200, the caption runs from x = 36 and
// is 200 - 72 = 128 wide.
constexpr int kButtonWidth = 18;

QPixmap arrow(DataControl::Button b)
{
    QPixmap pm(12, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const bool left = b == DataControl::First || b == DataControl::Previous;
    const bool bar = b == DataControl::First || b == DataControl::Last;
    // The triangle's tip points outwards at y = 5 and its base spans y 0 to 10. For First the tip
    // is at x 3 and the base at x 8, with a 2-pixel bar at x 1. For Next the tip is at x 9 and the
    // base at x 4.
    const int tip = left ? (bar ? 3 : 2) : (bar ? 8 : 9);
    const int base = left ? tip + 5 : tip - 5;
    p.drawPolygon(QPolygon({QPoint(tip, 5), QPoint(base, 0), QPoint(base, 10)}));
    if (bar)
        p.drawRect(left ? 1 : 9, 1, 2, 8);
    return pm;
}

} // namespace

DataControl::DataControl(QWidget *parent)
    : QWidget(parent), caption_(new QLabel(this)), helper_(new TableReader(this))
{
    setFocusPolicy(Qt::NoFocus);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption_->setAutoFillBackground(true);
    QPalette pal = caption_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    caption_->setPalette(pal);
    caption_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    caption_->setLineWidth(1);

    // The Button values 0 to 3 index buttons_, so this loop fills every slot that resizeEvent and
    // button() use.
    const Button order[] = {First, Previous, Next, Last};
    for (Button b : order) {
        auto *btn = new QToolButton(this);
        btn->setFocusPolicy(Qt::NoFocus);
        btn->setIcon(QIcon(arrow(b)));
        btn->setIconSize(QSize(12, 10));
        buttons_[b] = btn;
    }
    connect(buttons_[First], &QToolButton::clicked, this, &DataControl::MoveFirst);
    connect(buttons_[Previous], &QToolButton::clicked, this, &DataControl::MovePrevious);
    connect(buttons_[Next], &QToolButton::clicked, this, &DataControl::MoveNext);
    connect(buttons_[Last], &QToolButton::clicked, this, &DataControl::MoveLast);

    // Only the helper's path goes through this connection; a caller-set reader hands its result to
    // open inside Refresh.
    connect(helper_, &TableReader::finished, this, [this] { open(helper_->takeResult()); });
    // Default reporter: a modal critical message box over the control's window.
    reporter_ = [](QWidget *window, const QString &message) {
        QMessageBox box(QMessageBox::Critical, text::kTitle, message, QMessageBox::Ok, window);
        box.exec();
    };
}

QString DataControl::Caption() const { return caption_->text(); }
void DataControl::setCaption(const QString &caption) { caption_->setText(caption); }

// The column stays -1 until open resolves it against the loaded fields.
void DataControl::bind(QLabel *label, const QString &field) { bindings_.push_back({label, field, -1}); }

void DataControl::resizeEvent(QResizeEvent *)
{
    const int h = height();
    buttons_[First]->setGeometry(0, 0, kButtonWidth, h);
    buttons_[Previous]->setGeometry(kButtonWidth, 0, kButtonWidth, h);
    buttons_[Next]->setGeometry(width() - 2 * kButtonWidth, 0, kButtonWidth, h);
    buttons_[Last]->setGeometry(width() - kButtonWidth, 0, kButtonWidth, h);
    caption_->setGeometry(2 * kButtonWidth, 0, width() - 4 * kButtonWidth, h);
}

// Case-insensitive linear search that returns the first match. With no data loaded there are no
// fields, so every name gives -1.
int DataControl::column(const QString &field) const
{
    for (std::size_t i = 0; i < data_.fields.size(); ++i)
        if (QString::fromStdString(data_.fields[i]).compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// An empty string stands for no current row, an unknown field or a null cell alike.
QString DataControl::value(const QString &field) const
{
    const int c = column(field);
    if (current_ < 0 || c < 0)
        return QString();
    const Cell &cell = data_.rows[static_cast<std::size_t>(current_)][static_cast<std::size_t>(c)];
    return cell ? QString::fromStdString(*cell) : QString();
}

// With no read error, missing fields take precedence over an empty table. The message is empty
// only when the read succeeded, every bound field exists and at least one row came back. A
// NotAFile detail of "directory" selects the folder text.
QString DataControl::failureMessage(const QString &path, const QString &table, const TableData &data,
                                    const QStringList &missingFields)
{
    QString cause;
    switch (data.error) {
    case ReadError::None:
        if (!missingFields.isEmpty())
            cause = text::kMissingFields.arg(table, missingFields.join(QStringLiteral(", ")));
        else if (data.rows.empty())
            cause = text::kNoRows.arg(table);
        break;
    case ReadError::NotFound: cause = text::kNotFound; break;
    case ReadError::NotAFile: cause = data.detail == "directory" ? text::kDirectory : text::kNotRegular; break;
    case ReadError::Unreadable: cause = text::kUnreadable; break;
    case ReadError::LinkLoop: cause = text::kLinkLoop; break;
    case ReadError::Empty: cause = text::kEmpty; break;
    case ReadError::NotAccess: cause = text::kNotAccess; break;
    case ReadError::NoTable: cause = text::kNoTable.arg(table); break;
    case ReadError::Damaged: cause = text::kDamaged; break;
    case ReadError::TimedOut: cause = text::kTimedOut; break;
    case ReadError::HelperFailed: cause = text::kHelperFailed; break;
    }
    if (cause.isEmpty())
        return QString();
    // The system's own words, where it gave them.
    if ((data.error == ReadError::Unreadable || data.error == ReadError::LinkLoop) && !data.detail.empty())
        cause = text::kSystemSays.arg(cause, QString::fromStdString(data.detail));
    return text::kMessage.arg(path, cause);
}

void DataControl::Refresh()
{
    // Any reading still running is stopped before the next one starts. With a reader set, open
    // clears reading_ again before Refresh returns.
    Close();
    reading_ = true;
    if (reader_)
        open(reader_(databaseName_, recordSource_));
    else
        helper_->start(databaseName_, recordSource_, deadlineMs_);
}

void DataControl::Close()
{
    helper_->stop();
    reading_ = false;
}

void DataControl::report(const QString &message) { reporter_(window(), message); }

void DataControl::open(TableData data)
{
    reading_ = false;
    data_ = std::move(data);
    // Clearing the fields makes every binding's column -1 and leaves no row to fill, so the labels
    // keep whatever text they had.
    if (data_.error != ReadError::None) {
        data_.fields.clear();
        data_.rows.clear();
    }
    QStringList missing;
    for (Binding &b : bindings_) {
        b.column = column(b.field);
        // Missing fields are collected only for a successful read, and each field is listed once
        // even when several labels are bound to it.
        if (data_.error == ReadError::None && b.column < 0 && !missing.contains(b.field))
            missing << b.field;
    }
    // Rows with fewer cells than fields would be a broken reply; drop them.
    for (const Row &row : data_.rows)
        if (row.size() != data_.fields.size()) {
            // Only the rows are dropped; failureMessage's Damaged case then ignores the missing
            // list gathered above.
            data_.rows.clear();
            data_.error = ReadError::Damaged;
            break;
        }
    // Resetting to -1 first makes moveTo(0) count as a change, so Reposition is emitted for the
    // first row.
    current_ = -1;
    if (!data_.rows.empty())
        moveTo(0);
    const QString message = failureMessage(databaseName_, recordSource_, data_, missing);
    if (!message.isEmpty())
        report(message);
}

void DataControl::MoveFirst() { moveTo(0); }
// At row 0 this asks for row -1, which clamps back to 0: the labels are refilled but Reposition is
// not emitted.
void DataControl::MovePrevious() { moveTo(current_ - 1); }
void DataControl::MoveNext() { moveTo(current_ + 1); }
// With 5 rows this moves to row 4; with none, moveTo returns at once.
void DataControl::MoveLast() { moveTo(RecordCount() - 1); }

void DataControl::moveTo(int row)
{
    if (data_.rows.empty())
        return;
    // Both ends hold: the first and the last row stay current.
    row = std::clamp(row, 0, RecordCount() - 1);
    const bool changed = row != current_;
    current_ = row;
    // Labels are refilled even when the row is unchanged.
    fill();
    if (changed)
        emit Reposition();
}

// Requires a valid current_. Bindings whose field was not found keep their text, and null cells
// give an empty label.
void DataControl::fill()
{
    const Row &row = data_.rows[static_cast<std::size_t>(current_)];
    for (const Binding &b : bindings_) {
        if (b.column < 0)
            continue;
        const Cell &cell = row[static_cast<std::size_t>(b.column)];
        b.label->setText(cell ? QString::fromStdString(*cell) : QString());
    }
}

} // namespace platform

/*
 * Paints the sunken border itself, while a filter on the inner client widget fills it with the
 * button colour and draws the picture at its top-left. A pending file is read by picture() on
 * first paint or request, and the path is then cleared so it loads once.
 */
#include "picturebox.h"

#include <QEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent), client_(new QWidget(this))
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // two pixels wide
    setFocusPolicy(Qt::TabFocus);
    client_->installEventFilter(this);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    pictureFile_.clear();
    client_->update();
}

void PictureBox::setPictureFile(const QString &path)
{
    picture_ = QPixmap();
    pictureFile_ = path;
    client_->update();
}

const QPixmap &PictureBox::picture() const
{
    if (!pictureFile_.isEmpty()) {
        picture_ = QPixmap(pictureFile_);
        pictureFile_.clear();
    }
    return picture_;
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    // Insets the client by the border on each side: a 100×80 box gives a 96×76 client at (2,2).
    client_->setGeometry(kBorder, kBorder, width() - 2 * kBorder, height() - 2 * kBorder);
}

bool PictureBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client_ && event->type() == QEvent::Paint) {
        QPainter p(client_);
        p.fillRect(client_->rect(), palette().button());
        if (!picture().isNull())
            p.drawPixmap(0, 0, picture());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace platform

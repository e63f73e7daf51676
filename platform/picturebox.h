// Stand-in for a picture box: a fixed-size box with a sunken border, its
// picture drawn unscaled at the inner top-left and cut off at the edges.
// Controls placed on it are children of client(), in inner coordinates.
#pragma once

#include <QFrame>
#include <QPixmap>

namespace platform {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    // The picture in a file, loaded when it is first painted or asked for:
    // the boxes on hidden tabs cost nothing at start.
    void setPictureFile(const QString &path);
    const QPixmap &picture() const;
    QWidget *client() const { return client_; }

    static constexpr int kBorder = 2;

protected:
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *client_;
    mutable QPixmap picture_;
    mutable QString pictureFile_; // still to load
};

} // namespace platform

// What stands on the drawing of each standard page, as stored with the main
// window: places and sizes in twips from the top-left corner inside the
// drawing box's border.
#pragma once

#include <span>

namespace viewer {

// A label bound to Data1: shows `caption` until a row is current, then the
// row's value of `field`.
struct ValueBox {
    int number;          // LabelN
    const char *field;   // field of table Tesmarin
    const char *caption; // stored caption (the dimension letters)
    int left, top, width, height;
};

// An element of the label array Label0: constant text, transparent, sized to
// its text keeping left and top.
struct FixedCaption {
    int index;           // Label0(index)
    const char *text;    // UTF-8
    int left, top, width, height; // as stored; the label sizes itself to its text
    double points;
};

struct DrawingPage {
    int tab;                 // index on SSTab1
    int pictureBox;          // PictureN
    const char *picture;     // Qt resource path of its bitmap
    int tabIndex;            // place in the window's tab order
    std::span<const ValueBox> values;
    std::span<const FixedCaption> captions;
};

// The drawing box on every tab: left 60, top 360, 6915 x 6735 twips.
inline constexpr int kDrawingLeft = 60, kDrawingTop = 360;
inline constexpr int kDrawingWidth = 6915, kDrawingHeight = 6735;

// The five pages in tab order 0..4.
std::span<const DrawingPage> drawingPages();

} // namespace viewer

#include "panel/art/board_backdrop.h"

#include <QPainter>

#include "panel/art/board_picture.h"
#include "panel/art/zoom.h"

namespace tavelin {

void board_backdrop::paint(QPainter& painter, double zoom)
{
    // Painted at the zoom in device pixels, so it is copied pixel for pixel and stays sharp.
    const qreal ratio = painter.device()->devicePixelRatio() * zoom;
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        // Opaque, like the window it is copied into, so the lettering is set exactly as it would be there.
        QImage picture(QSize(board_width, board_height) * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        QPainter board(&picture);
        paint_board(board);
        board.end();
        picture_ = QPixmap::fromImage(std::move(picture));
    }
    painter.drawPixmap(zoomed(QRect(0, 0, board_width, board_height), zoom), picture_);
}

} // namespace tavelin

#include "ico_file.h"

#include <QBuffer>
#include <QDataStream>

namespace corvane::ui::tools {

QByteArray IcoFile(const QList<QPixmap>& pictures) {
    QList<QByteArray> images;
    for (const QPixmap& picture : pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return {};
        images.append(png);
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The header: reserved, type 1 (icon), the number of entries.
    out << quint16(0) << quint16(1) << quint16(images.size());
    constexpr quint32 kHeaderSize = 6;
    constexpr quint32 kEntrySize = 16;
    auto offset = static_cast<quint32>(kHeaderSize + kEntrySize * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0; no palette; one plane of 32-bit colour.
        const auto side = [](int pixels) { return quint8(pixels >= 256 ? 0 : pixels); };
        out << side(pictures[i].width()) << side(pictures[i].height()) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(images[i].size()) << offset;
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images) {
        out.writeRawData(image.constData(), static_cast<int>(image.size()));
    }
    return file;
}

}  // namespace corvane::ui::tools

// Icons from the compiled resources. An icon group (RT_GROUP_ICON) lists its images, each an
// RT_ICON resource that holds either a PNG file or a DIB: a BITMAPINFOHEADER whose height
// counts two bitmaps, the colour table, the colour rows bottom-up, then the 1-bit AND mask
// (1 = transparent) in rows of the same order.
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_ICON_IMAGES_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_ICON_IMAGES_H_

#include <cstdint>

#include <QIcon>
#include <QImage>

#include "res_file.h"

namespace afx_qt {

// A null image unless `data` is a PNG, or an uncompressed DIB of 1, 4, 8, 24 or 32 bits per
// pixel with its mask. A 32-bit image whose alpha channel is all zero takes the mask instead,
// as the platform draws such icons.
QImage DecodeIconImage(afx_res::ByteRange data);

// Icon group `id`: for each size, the image with the most bits per pixel. Null if the group
// is missing or none of its images decodes.
QIcon IconFromGroup(const afx_res::ResFile& resources, std::uint16_t id);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_ICON_IMAGES_H_

#pragma once

#include <QPixmap>

// The bitmap tiled behind the document windows: 270 by 47 pixels, the product
// name in a lighter tone on a quiet blue-grey ground.
QPixmap MakeBackgroundTile();

#pragma once

#include <QFont>

// The windows' 12-pixel 宋体. Its stand-in on Debian, AR PL UMing, draws
// Latin letters and digits thin and unhinted at that size: codes, prices and
// ISSNs come out pale grey. A hinted Latin face therefore comes first in the
// family list; Chinese text, which it lacks, still falls to 宋体's stand-in.
namespace ScreenFont {

// Liberation Sans (metric twin of Arial), then DejaVu Sans should the first
// be missing, then 宋体.
QFont song(int pixelSize = 12);

} // namespace ScreenFont

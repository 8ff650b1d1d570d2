#pragma once

// Display alignment and fill rule of a typed edit field on leaving. The
// ordinal values are part of the field's stored form description.
enum TEditAlign {
    etAlignRight = 0,
    etAlignLeft = 1,
    etAlignCenter = 2,
    etAlignNone = 3,
    etAlignValue = 4
};

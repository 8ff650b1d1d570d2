#pragma once

#include <QtGlobal>

// Enumerations of the glyph button. Their ordinal values are part of the
// contract (stored window descriptions refer to them), so never reorder.

// Where the glyph stands relative to the caption.
enum TBmpLayout : quint8 { lyLeft, lyTop, lyRight, lyBottom, lyCenter };

// Outline of the button face.
enum TShapeG : quint8 { shCapsule, shOval, shRectangle };

// Caption effect.
enum TTextStyle : quint8 { txNone, txLowered, txRaised, txShadowed };

// Glyph kinds; every kind but lgNone names a bitmap of the glyph resource set.
enum TKind : quint8 {
    lgNone,
    lgAdd,
    lgAlarm,
    lgArrow_down,
    lgArrow_left,
    lgArrow_right,
    lgArrow_up,
    lgCancel,
    lgCopy,
    lgCut,
    lgDay,
    lgDelete,
    lgExcel,
    lgExit,
    lgExit1,
    lgExit2,
    lgFind,
    lgHelp,
    lgHome,
    lgLast,
    lgLeft,
    lgLibrary,
    lgLower,
    lgModi,
    lgNew,
    lgNext,
    lgNo,
    lgOk,
    lgOpen,
    lgOut_left,
    lgOut_right,
    lgPaste,
    lgPause,
    lgPlay,
    lgPrint,
    lgPrior,
    lgRight,
    lgSave,
    lgSet,
    lgStop,
    lgTop,
    lgUp,
    lgWord,
    lgWrite
};

constexpr int TKindCount = int(lgWrite) + 1;

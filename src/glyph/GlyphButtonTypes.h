#pragma once

#include <QtGlobal>

// Enumerations of the glyph button. Their ordinal values are part of the
// contract (stored window descriptions refer to them), so never reorder.

// Where the glyph stands relative to the caption.
enum class GlyphLayout : quint8 { Left, Top, Right, Bottom, Center };

// Outline of the button face.
enum class ButtonShape : quint8 { Capsule, Oval, Rectangle };

// Caption effect.
enum class CaptionStyle : quint8 { None, Lowered, Raised, Shadowed };

// Glyph kinds; every kind but Glyph::None names a bitmap of the glyph resource set.
enum class Glyph : quint8 {
    None,
    Add,
    Alarm,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    Cancel,
    Copy,
    Cut,
    Day,
    Delete,
    Excel,
    Exit,
    Exit1,
    Exit2,
    Find,
    Help,
    Home,
    Last,
    Left,
    Library,
    Lower,
    Modi,
    New,
    Next,
    No,
    Ok,
    Open,
    OutLeft,
    OutRight,
    Paste,
    Pause,
    Play,
    Print,
    Prior,
    Right,
    Save,
    Set,
    Stop,
    Top,
    Up,
    Word,
    Write
};

constexpr int GlyphCount = int(Glyph::Write) + 1;

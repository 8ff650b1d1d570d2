#pragma once

// Content type of a typed edit field. The ordinal values are part of the
// field's stored form description, so the order must not change.
enum class EditType { String = 0, Integer = 1, Float = 2, Date = 3, Time = 4 };

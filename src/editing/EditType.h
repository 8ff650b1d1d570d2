#pragma once

// Content type of a typed edit field: which keys it takes and how its text
// reads as a value (EditRules).
enum class EditType { String = 0, Integer = 1, Float = 2, Date = 3, Time = 4 };

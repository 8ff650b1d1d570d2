#pragma once

// Display alignment and fill rule of a typed edit field on leaving. The
// ordinal values are part of the field's stored form description.
enum class EditAlignment { Right = 0, Left = 1, Center = 2, None = 3, Value = 4 };

#pragma once

// Display alignment and fill rule of a typed edit field on leaving.
enum class EditAlignment { Right = 0, Left = 1, Center = 2, None = 3, Value = 4 };

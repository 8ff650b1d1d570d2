#pragma once

// Content type of a typed edit field. The ordinal values are part of the
// field's stored form description, so the order must not change.
enum TEditTypes { etString = 0, etInteger = 1, etFloat = 2, etDate = 3, etTime = 4 };

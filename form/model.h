#pragma once
// The form model, whole: Form1's texts, its controls and focus, its keys, and what each
// command comes to. Standard C++20; the regional decimal separator is passed in. Include the
// part you need where one will do.

#include "form/controls.h"
#include "form/keys.h"
#include "form/outcome.h"
#include "form/texts.h"

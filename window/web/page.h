#pragma once

#include "main_window.h"
#include "random_source.h"

namespace fallorix::web {

// Creates the page's one window over `random`, which must outlive the page, listening for the
// page's events.
MainWindow& CreatePage(RandomSource& random);

// The window created by CreatePage.
MainWindow& Page();

}  // namespace fallorix::web

#pragma once

#include "main_form.h"
#include "random_source.h"

namespace fallorix::web {

// Creates the page's one form over `random`, which must outlive the page, and lays it out.
TfrmMain& CreatePage(RandomSource& random);

// The form created by CreatePage.
TfrmMain& Page();

}  // namespace fallorix::web

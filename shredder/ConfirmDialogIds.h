// Resource and control identifiers of the confirmation dialog (shared by the
// resource script, the program and the tests that drive the dialog).
#pragma once

#define IDD_CONFIRM 100
#define IDC_QUESTION 1000
#define IDC_ALL 1001
// Buttons Yes, No and Cancel use IDYES, IDNO and IDCANCEL.

#define CONFIRM_CAPTION "Brisq Action"

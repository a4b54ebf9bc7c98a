// The texts the configuration dialog's controls show, with their access keys. Portable.
#ifndef SELENARIUM_DIALOG_DIALOG_LABELS_H
#define SELENARIUM_DIALOG_DIALOG_LABELS_H

#include <string>

#include "strings/ui_strings.h"

// A labelled control and one text it may show, in both languages as UTF-8, with "&"
// before the access key. A control that shows one of two texts (a hemisphere button) has
// two rows; all the others have one.
struct DialogLabel {
    int controlId;
    int stringId;
    const char* english;
    const char* russian;
};

extern const DialogLabel kDialogLabels[];
extern const int kDialogLabelCount;

// The text of a string id as the dialog shows it on a control: the marked label in the
// program's code page, or the plain text when the id has no label (or the label no longer
// spells the text of the string table).
std::string DialogLabelText(int stringId, UiLanguage language);

// A label without its "&" marks, as it reads on the screen.
std::string WithoutAccessKey(const std::string& label);

// The access key of a Windows-1251 label folded to lower case, or 0 when it has none.
unsigned char AccessKeyOf(const std::string& label);

#endif

// The main window's side of the cycle diary: its recorded starts for the
// year's cycle strip and the calendar's predictions.
#include "Unit1.h"

std::vector<engine::Date> TForm1::diaryStarts() const
{
    diaryFile_.refresh(env_.today());
    return diaryFile_.diary().starts();
}

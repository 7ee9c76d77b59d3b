// Pattern columns that own their source bar.
#include "engine1d/activity_with_bar.h"

TActivityWithBar::~TActivityWithBar()
{
    bar.reset();
}

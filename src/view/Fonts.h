// The program's fonts: the classic Chinese font names map to the Noto CJK families.
#pragma once

void installProgramFonts();

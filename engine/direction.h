// The reading direction of the shown language: in a right-to-left language, rows whose order
// carries meaning are mirrored and texts aligned to one side move to the other.
#pragma once

#include <string_view>

namespace eng {

enum class HAlign { Left, Center, Right };

// Whether the shown language reads right to left (set with the language, see Fonts).
bool RightToLeft();
void SetRightToLeft(bool rtl);
// Whether a language code (lower case, Fonts::NormalizeLanguage) reads right to left.
bool IsRtlLanguage(std::string_view code);

// The alignment a text set to `align` shows: the sides swap while the language reads right to left.
HAlign DirectionalAlign(HAlign align);

}  // namespace eng

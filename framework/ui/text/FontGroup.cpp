/*
 * Finds the font for a wanted size by binary search, which relies on fontsBySize being in
 * ascending order.
 */
#include "framework/ui/text/FontGroup.hpp"

#include "framework/collections/query/IEnumerableBinarySearch.hpp"

namespace Quorvale::Ui {

FontGroup::FontPtr FontGroup::GetBestFontForSize(int fontSize) const {
    FontPtr smallest = smallestFont();
    if (!smallest || smallest->fontSize() >= fontSize) return smallest;
    int index = Linq::IEnumerableBinarySearch::BinarySearch(
        fontsBySize, fontSize, [](int size, const FontPtr& font) { return size - (font ? font->fontSize() : 0); });
    // With sizes 10, 20 and 40, a request for 25 gives ~2, turned back into index 2.
    if (index < 0) index = ~index;
    if (index >= static_cast<int>(fontsBySize.size())) return largestFont();
    return fontsBySize[static_cast<std::size_t>(index)];
}

}  // namespace Quorvale::Ui

/*
 * Strips tags only while rich text is enabled; otherwise the stored string is returned unchanged.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace nk {

std::string Text::PlainText() const { return _richText ? RichText::Strip(_text) : _text; }

}  // namespace nk

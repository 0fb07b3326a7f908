#pragma once

namespace pcp::lang {
class LangDispatcher;
class TranslationTable;
}

namespace pcp::framework {

// The module's language dispatcher; null before start-up.
lang::LangDispatcher* moduleDispatcher();

// The template tables (Portuguese, Spanish, English). They list only the
// templates' own components; a descendant's controls keep their texts.
void addBrowseTranslations(lang::TranslationTable& table);
void addDetailTranslations(lang::TranslationTable& table);

} // namespace pcp::framework

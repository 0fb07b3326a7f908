/*
 * Supplies the template screens' rows for the language table, keyed by component name, with
 * Portuguese, Spanish and English texts, and finds the module's dispatcher through the library
 * data module. Browse screens get button and menu captions plus a report title string. Detail
 * screens get captions plus the delete and save confirmation strings.
 */
#include "translations.h"

#include "platform/lang/translation_table.h"
#include "session/data_module.h"
#include "session/session.h"

namespace pcp::framework {

using lang::Translation;

namespace {

// Spanish and English default to empty strings, so a row such as B_Pesquisa_Principal carries only
// its Portuguese text. Component names are read as Latin-1 and texts as UTF-8, which keeps
// accented letters such as "ñ".
Translation row(const char* component, const char* pt, const char* es = "", const char* en = "")
{
    return {QString::fromLatin1(component),
            {QString::fromUtf8(pt), QString::fromUtf8(es), QString::fromUtf8(en)}};
}

} // namespace

lang::LangDispatcher* moduleDispatcher()
{
    session::TDataModule_Library* dataModule = session::DataModule_Library();
    // Returns null while the data module does not exist yet, so callers must check the result
    // before using the dispatcher.
    return dataModule ? dataModule->siLangDispatcher_Main : nullptr;
}

void addBrowseTranslations(lang::TranslationTable& table)
{
    table.addCaptions({
        row("B_Novo", "&Novo", "&Nuevo", "&New"),
        row("Novo1", "&Novo", "&Nuevo", "&New"),
        row("B_Altera", "&Altera", "&Edita", "&Edit"),
        row("Altera1", "&Altera", "&Edita", "&Edit"),
        row("B_Exclui", "&Exclui", "&Borra", "&Delete"),
        row("Exclui1", "&Exclui", "&Borra", "&Delete"),
        row("B_Localiza", "&Localiza", "En&contra", "&Find"),
        row("B_Pesquisa_Principal", "&Pesquisa"),
        row("B_Filtro", "&Filtro", "&Filtro", "&Filter"),
        row("Filtro1", "&Filtro", "&Filtro", "&Filter"),
        row("B_Print", "&Imprime", "&Imprime", "&Print"),
        row("Imprime1", "&Imprime", "&Imprime", "&Print"),
        row("B_Sair", "&Sair", "&Salir", "E&xit"),
        row("Sair1", "&Sair", "&Salir", "E&xit"),
    });
    // IDS_0 is the report title here, while in the detail table the same key holds the delete
    // question, so the two tables give the same string keys different meanings.
    table.addStrings({row("IDS_0", "Listagem ", "Listado", "Report")});
}

void addDetailTranslations(lang::TranslationTable& table)
{
    table.addCaptions({
        row("B_Novo", "&Novo", "&Nuevo", "&New"),
        row("Novo1", "&Novo", "&Nuevo", "&New"),
        row("B_Sair", "&Sair", "&Salir", "E&xit"),
        row("Sair1", "&Sair", "&Salir", "E&xit"),
        row("Adiciona1", "&Adiciona", "&Añade", "&Adds"),
        row("Exclui1", "&Exclui", "&Borra", "&Delete"),
        row("B_Grava", "&Grava"),
        row("Grava1", "&Grava"),
        row("Modifica1", "&Modifica"),
    });
    table.addStrings({
        row("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"),
        row("IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
            "Do you save record?"),
    });
}

} // namespace pcp::framework

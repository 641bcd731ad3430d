/*
 * Passes the owner and address on unchanged, checking neither one.
 */
#include "sys/services/web_page.h"

namespace sys {

void AbrirPagina(WebOps& ops, base::NativeWindow owner, std::string_view address) {
    ops.openAddress(owner, address);
}

} // namespace sys

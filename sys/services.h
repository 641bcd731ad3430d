// The platform services the program reaches the system through, beside the
// forms runtime's backend: one bundle, made once for the process.
#pragma once

#include "sys/common_dialog.h"
#include "sys/files.h"
#include "sys/picture_decoder.h"
#include "sys/registry.h"
#include "sys/special_folder.h"
#include "sys/web_page.h"

namespace sys {

struct Services {
    RegistryOps& registry;
    WebOps& web;
    FolderOps& folders;
    DialogOps& dialog;
    FileOps& files;
    PictureDecoder& pictures;
};

} // namespace sys

// The platform services the program reaches the system through, beside the
// forms runtime's backend: one bundle, made once for the process.
#pragma once

#include "base/parallel.h"
#include "sys/services/common_dialog.h"
#include "sys/services/files.h"
#include "sys/services/picture_decoder.h"
#include "sys/services/registry.h"
#include "sys/services/special_folder.h"
#include "sys/services/web_page.h"

namespace sys {

struct Services {
    RegistryOps& registry;
    WebOps& web;
    FolderOps& folders;
    DialogOps& dialog;
    FileOps& files;
    PictureDecoder& pictures;
    // Threads for the work on a picture's pixels.
    base::Parallel& parallel;
};

} // namespace sys

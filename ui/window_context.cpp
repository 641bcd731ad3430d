#include "ui/window_context.h"

#include "app/velmora.h"

namespace ui {

app::Commands& WindowContext::commands() const {
    return program_->commands();
}

} // namespace ui

#include "forms_fixture.h"

namespace velmora_test {

namespace {
// Mouse events with their button and position; the others by name alone.
auto Recorder(std::vector<std::string>& log, std::string what) {
    return [&log, what](Form&, const MouseEvent& a) {
        log.push_back(what + " " + std::to_string(static_cast<int>(a.button)) + " " +
                      std::to_string(static_cast<int>(a.x)) + "," +
                      std::to_string(static_cast<int>(a.y)));
    };
}
auto Noter(std::vector<std::string>& log, std::string what) {
    return [&log, what](Form&) { log.push_back(what); };
}
} // namespace

FormsTest::FormsTest()
    : prueba{Bindings<FormOf<NoContext, int>, kDesign>()
                 .window<Event::Load>(Noter(log, "Form.Load"))
                 .window<Event::Activate>(Noter(log, "Form.Activate"))
                 .window<Event::MouseDown>(Recorder(log, "Form.MouseDown"))
                 .window<Event::MouseMove>(Recorder(log, "Form.MouseMove"))
                 .window<Event::Unload>([this](Form&, UnloadEvent& unload) {
                     log.push_back("Form.Unload");
                     if (stayOnUnload)
                         unload.stay();
                 })
                 .control<Event::MouseMove>("ImgArriba", Recorder(log, "ImgArriba.MouseMove"))
                 .control<Event::Click>("ImgArriba", Noter(log, "ImgArriba.Click"))
                 .control<Event::Click>("ImgAbajo", Noter(log, "ImgAbajo.Click"))
                 .control<Event::MouseUp>("ImgAbajo", Recorder(log, "ImgAbajo.MouseUp"))},
      otra{On<kOtherDesign>()
               .window<Event::Activate>(Noter(log, "Otra.Activate"))
               .window<Event::Unload>(
                   [this](Form&, UnloadEvent&) { log.push_back("Otra.Unload"); })} {
    backend.skinSizes = {{"Arriba", {40, 20}}, {"Abajo", {40, 20}}};
}

} // namespace velmora_test

/*
 * Builds the two window classes, whose handlers write to one shared log, so a test can drive the
 * backend and then compare strings to see which control got which event, and in what order.
 */
#include "forms_fixture.h"

namespace velmora_test {

namespace {
// Holds the log by reference, so the log must outlive the handler. Click, Load and Activate leave
// the bare name; other events add the button and the coordinates cut to whole numbers, as in
// "Form.MouseMove 0 750,150".
Handler Recorder(std::vector<std::string>& log, std::string what) {
    return [&log, what](Form&, const EventArgs& a) {
        if (what.ends_with("Click") || what.ends_with("Load") || what.ends_with("Activate"))
            log.push_back(what);
        else
            log.push_back(what + " " + std::to_string(a.button) + " " +
                          std::to_string(static_cast<int>(a.x)) + "," +
                          std::to_string(static_cast<int>(a.y)));
    };
}
} // namespace

FormsTest::FormsTest()
    : prueba{kDesign,
             {
                 {"Form", Event::Load, Recorder(log, "Form.Load")},
                 {"Form", Event::Activate, Recorder(log, "Form.Activate")},
                 {"Form", Event::MouseDown, Recorder(log, "Form.MouseDown")},
                 {"Form", Event::MouseMove, Recorder(log, "Form.MouseMove")},
                 {"Form", Event::Unload,
                  [this](Form&, const EventArgs& a) {
                      log.push_back("Form.Unload");
                      *a.cancel = cancelUnload;
                  }},
                 {"ImgArriba", Event::MouseMove, Recorder(log, "ImgArriba.MouseMove")},
                 {"ImgArriba", Event::Click, Recorder(log, "ImgArriba.Click")},
                 {"ImgAbajo", Event::Click, Recorder(log, "ImgAbajo.Click")},
                 {"ImgAbajo", Event::MouseUp, Recorder(log, "ImgAbajo.MouseUp")},
             },
             [] { return std::any(0); }},
      otra{kOtherDesign,
           {
               {"Form", Event::Activate, Recorder(log, "Otra.Activate")},
               {"Form", Event::Unload,
                [this](Form&, const EventArgs&) { log.push_back("Otra.Unload"); }},
           }} {
    // The design gives the images no size of their own; at 40 x 20 pixels both cover x 10 to 49
    // and y 10 to 29.
    backend.skinSizes = {{"Arriba", {40, 20}}, {"Abajo", {40, 20}}};
}

} // namespace velmora_test

// The hover tracker: what each report sets on the objects it is given, in
// order, and what it remembers. Objects here record every property set on
// them; the window-like one refuses every property, as a window refuses a
// border, to show that a report with no highlight touches nothing.
#include "ui/raton_sobre_bas.h"

#include "sys/forms/errors.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora_test {
namespace {

using base::Colour;
using sys::forms::Looks;
using ui::ModoResalte;
using ui::RatonSobre;
using enum ui::ModoResalte;
using ui::RatonSobreBas;

class Recorder : public Looks {
  public:
    Recorder(std::string name, std::vector<std::string>& log, bool settable = true)
        : name_(std::move(name)), log_(&log), settable_(settable) {}

    void setVisible(bool visible) override { set("Visible", visible ? "True" : "False"); }
    void setBorderStyle(int style) override { set("BorderStyle", std::to_string(style)); }
    void setBackColour(base::Colour colour) override {
        set("BackColor", std::to_string(static_cast<int32_t>(colour)));
    }
    void setFontUnderline(bool underline) override { set("FontUnderline", underline ? "-1" : "0"); }

  private:
    void set(const char* property, const std::string& shown) {
        if (!settable_)
            throw sys::forms::FormsError("no settable property");
        log_->push_back(name_ + "." + property + "=" + shown);
    }

    std::string name_;
    // Not owned. The fixture declares its log before the objects and the tracker's state, so it is
    // destroyed after every recorder they hold.
    std::vector<std::string>* log_;
    bool settable_;
};

class Tracker : public ::testing::Test {
  protected:
    Tracker() {
        for (const char* name : {"A", "B", "C"})
            objects[name] = std::make_shared<Recorder>(name, log);
        objects["W"] = std::make_shared<Recorder>("W", log, false); // the window
    }

    std::vector<std::string> log;
    std::map<std::string, std::shared_ptr<Recorder>> objects;
    RatonSobreBas bas;
};

TEST_F(Tracker, EachReportUndoesTheRememberedHighlightThenAppliesItsOwn) {
    struct Report {
        const char* object;
        ModoResalte modo;
    };
    struct Case {
        const char* what;
        std::vector<Report> reports;
        std::vector<std::string> sets;
        const char* remembered;
        ModoResalte modoActual;
    } cases[] = {
        {"the first report undoes nothing",
         {{"A", ModoBorde}},
         {"A.BorderStyle=1"},
         "A",
         ModoBorde},
        {"hiding", {{"A", ModoOcultar}}, {"A.Visible=False"}, "A", ModoOcultar},
        {"the same object in another mode is no news",
         {{"A", ModoBorde}, {"A", ModoOcultar}, {"A", ModoNinguno}},
         {"A.BorderStyle=1"},
         "A",
         ModoBorde},
        {"A, B, A",
         {{"A", ModoBorde}, {"B", ModoOcultar}, {"A", ModoBorde}},
         {"A.BorderStyle=1", "A.BorderStyle=0", "B.Visible=False", "B.Visible=True",
          "A.BorderStyle=1"},
         "A",
         ModoBorde},
        {"the window clears the highlight, and again and again changes nothing",
         {{"B", ModoOcultar}, {"W", ModoNinguno}, {"W", ModoNinguno}, {"W", ModoNinguno}},
         {"B.Visible=False", "B.Visible=True"},
         "W",
         ModoNinguno},
        {"leaving the window undoes nothing on it",
         {{"W", ModoNinguno}, {"A", ModoOcultar}},
         {"A.Visible=False"},
         "A",
         ModoOcultar},
        {"modes out of range highlight nothing and undo nothing",
         {{"A", ModoBorde},
          {"B", static_cast<ModoResalte>(3)},
          {"C", static_cast<ModoResalte>(-1)},
          {"A", ModoOcultar}},
         {"A.BorderStyle=1", "A.BorderStyle=0", "A.Visible=False"},
         "A",
         ModoOcultar},
    };
    for (const Case& c : cases) {
        log.clear();
        bas = {};
        for (const Report& r : c.reports)
            RatonSobre(bas, objects[r.object], r.modo);
        EXPECT_EQ(log, c.sets) << c.what;
        EXPECT_EQ(bas.ControlActual, objects[c.remembered]) << c.what;
        EXPECT_EQ(bas.ModoActual, c.modoActual) << c.what;
    }
}

TEST_F(Tracker, TheRememberedObjectIsKeptAliveSoNoNewcomerCanPassForIt) {
    // A weak pointer watches the object without keeping it alive, so expiry shows exactly when the
    // last owner lets go.
    std::weak_ptr<Recorder> gone = objects["A"];
    RatonSobre(bas, objects["A"], ui::ModoOcultar);
    // From here only the tracker's state owns A. If it did not, A2 could be allocated at the same
    // address and be taken for the object already highlighted.
    objects.erase("A");
    ASSERT_FALSE(gone.expired());
    RatonSobre(bas, std::make_shared<Recorder>("A2", log), ui::ModoOcultar);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.Visible=False", "A.Visible=True", "A2.Visible=False"}));
    EXPECT_TRUE(gone.expired()) << "released once replaced";
}

} // namespace
} // namespace velmora_test

// The web page opener: one platform call per page, with the owner and the
// address handed on untouched.
#include "app/web_addresses.h"
#include "sys/testing/fake_web_page.h"
#include "sys/services/web_page.h"

#include <gtest/gtest.h>

TEST(WebPage, OneCallWithTheOwnerAndTheExactAddress) {
    sys::testing::FakeWebOps web;
    sys::AbrirPagina(web, 0x2A04, app::UrlRecomendado3);
    sys::AbrirPagina(web, 0x0B10, app::UrlEmpresa);

    ASSERT_EQ(web.calls.size(), 2u);
    EXPECT_EQ(web.calls[0].owner, 0x2A04u);
    EXPECT_EQ(web.calls[0].address, "http://www.portalia.example/correo/");
    EXPECT_EQ(web.calls[1].owner, 0x0B10u);
    EXPECT_EQ(web.calls[1].address, "http://www.ostrane.example");
}

// The five web addresses the program opens, kept together so that the windows,
// the commands and the artwork (whose site names and logos match these hosts)
// agree. The hosts are fictional names under the reserved .example domain.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view UrlPrograma = "http://www.velmora.example/";
inline constexpr std::string_view UrlEmpresa = "http://www.ostrane.example";
inline constexpr std::string_view UrlRecomendado1 = "http://www.sonrisas.example/";
inline constexpr std::string_view UrlRecomendado2 = "http://www.globomail.example/";
inline constexpr std::string_view UrlRecomendado3 = "http://www.portalia.example/correo/";

// The help window's link shows the product site's host as its caption.
inline constexpr std::string_view HostPrograma = "www.velmora.example";

// The caption must name the very site the link opens.
static_assert(UrlPrograma.substr(0, 7) == "http://" &&
              UrlPrograma.substr(7, HostPrograma.size()) == HostPrograma &&
              UrlPrograma.substr(7 + HostPrograma.size()) == "/");

} // namespace app

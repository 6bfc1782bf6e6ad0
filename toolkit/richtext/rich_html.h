#pragma once
// Rich text as an HTML body: paragraphs as <p>, formatting as spans with inline styles, links as
// <a>, tables as <table>. `css` receives the style sheet the body relies on; lengths are scaled
// from dots to pixels by `zoom` (pixels per dot). Pictures are written as PNG files named
// `prefix` + "picture" + number + ".png" into `picture_folder` and referred to by that name;
// without a folder they are put into the page as data. The paths of pictures that could not be
// written (a full disk, no permission) are added to `unwritten` when it is given.
#include <string>
#include <vector>

#include "toolkit/richtext/rich_text.h"

namespace tk {

std::string EncodeHtml(const RichText& text, std::string& css, double zoom = 8.0 / 40.0,
                       const std::string& picture_folder = std::string(), const std::string& prefix = std::string(),
                       std::vector<std::string>* unwritten = nullptr);

} // namespace tk

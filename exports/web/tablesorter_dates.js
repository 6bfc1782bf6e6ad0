/* The pages ask for day-first numeric dates with dateFormat "ddmmyy"; this plug-in version calls
   that form "ddmmyyyy". */
(function ($) {
	"use strict";
	var ts = $.tablesorter, convert = ts.convertFormat;
	ts.convertFormat = function (date, format) {
		return convert(date, format === "ddmmyy" ? "ddmmyyyy" : format);
	};
})(jQuery);

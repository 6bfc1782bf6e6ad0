/* The small part of a jQuery-style library that the exported pages use: $(document).ready(fn),
   $(selector) over the matching elements, .each and $.fn for plug-ins. */
(function (window, document) {
	"use strict";
	function Query(items) {
		this.items = items;
		this.length = items.length;
	}
	function $(what) {
		if (typeof what === "function")
			return $(document).ready(what);
		if (what === document || what === window)
			return new Query([document]);
		if (what && what.nodeType)
			return new Query([what]);
		return new Query(Array.prototype.slice.call(document.querySelectorAll(what)));
	}
	$.fn = Query.prototype;
	Query.prototype.ready = function (fn) {
		if (document.readyState !== "loading")
			fn($);
		else
			document.addEventListener("DOMContentLoaded", function () { fn($); });
		return this;
	};
	Query.prototype.each = function (fn) {
		this.items.forEach(function (el, i) { fn.call(el, i, el); });
		return this;
	};
	window.jQuery = window.$ = $;
})(window, document);

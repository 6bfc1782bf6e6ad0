/* Sorts a table by the column whose header is clicked; a second click reverses the order.
   Options: { headers: { <column>: { sorter: "<type>", dateFormat: "ddmmyy" } } } with the types
   usLongDate, isoDate, shortDate, ipAddress, time and url; other columns sort as numbers when
   every filled cell is a number, else as text. Empty cells go last; equal keys keep their order. */
(function ($) {
	"use strict";
	function dateOf(text) {
		var t = Date.parse(text.replace(/,/g, " "));
		return isNaN(t) ? null : t;
	}
	var parsers = {
		usLongDate: dateOf,
		isoDate: function (s) {
			var m = s.match(/(\d{4})[\/\-](\d{1,2})[\/\-](\d{1,2})/);
			return m ? new Date(+m[1], +m[2] - 1, +m[3]).getTime() : dateOf(s);
		},
		shortDate: function (s, o) {
			var m = s.match(/(\d{1,2})[\/\-](\d{1,2})[\/\-](\d{2,4})/);
			if (!m)
				return null;
			var y = +m[3];
			if (y < 100)
				y += 1900;
			return o.dateFormat === "ddmmyy" ? new Date(y, +m[2] - 1, +m[1]).getTime()
			                                 : new Date(y, +m[1] - 1, +m[2]).getTime();
		},
		ipAddress: function (s) {
			var m = s.match(/(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})/);
			return m ? ((+m[1] * 256 + +m[2]) * 256 + +m[3]) * 256 + +m[4] : null;
		},
		time: function (s) {
			var m = s.match(/(\d{1,2}):(\d{2})\s*(am|pm)?/i);
			if (!m)
				return null;
			var h = +m[1] % 24;
			if (m[3]) {
				h %= 12;
				if (m[3].toLowerCase() === "pm")
					h += 12;
			}
			return h * 60 + +m[2];
		},
		url: function (s) {
			return s.replace(/^(https?|ftp|file|pal):\/\//i, "").toLowerCase();
		}
	};
	function numberOf(s) {
		var v = s.replace(/[,\s]/g, "");
		return /^-?\d+(\.\d+)?$/.test(v) ? parseFloat(v) : null;
	}
	function sortRows(table, col, asc, option) {
		var body = table.tBodies[0];
		if (!body)
			return;
		var parse = parsers[option.sorter] || null;
		var keyed = Array.prototype.map.call(body.rows, function (row, i) {
			var cell = row.cells[col];
			var text = cell ? cell.textContent.replace(/^\s+|\s+$/g, "") : "";
			return { row: row, i: i, text: text.toLowerCase(), key: parse ? parse(text, option) : numberOf(text) };
		});
		var byKey = parse !== null || keyed.every(function (k) { return k.key !== null || k.text === ""; });
		keyed.sort(function (a, b) {
			var x = byKey ? a.key : a.text, y = byKey ? b.key : b.text;
			if (a.text === "" || b.text === "")
				return a.text === b.text ? a.i - b.i : a.text === "" ? 1 : -1;
			if (x === null || y === null) {
				x = a.text;
				y = b.text;
			}
			var c = x < y ? -1 : x > y ? 1 : 0;
			return (asc ? c : -c) || a.i - b.i;
		});
		keyed.forEach(function (k) { body.appendChild(k.row); });
	}
	$.fn.tablesorter = function (options) {
		var headers = (options && options.headers) || {};
		return this.each(function () {
			var table = this;
			var heads = table.querySelectorAll("thead th");
			var state = { col: -1, asc: true };
			Array.prototype.forEach.call(heads, function (th, col) {
				th.className += " header";
				th.addEventListener("click", function () {
					state = { col: col, asc: state.col === col ? !state.asc : true };
					Array.prototype.forEach.call(heads, function (h) {
						h.className = h.className.replace(/ headerSort(Up|Down)/g, "");
					});
					th.className += state.asc ? " headerSortDown" : " headerSortUp";
					sortRows(table, col, state.asc, headers[col] || {});
				});
			});
		});
	};
})(jQuery);

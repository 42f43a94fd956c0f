# The reading half of check-layers.sh, which passes the tables (-v layers, owners, allowed,
# include_roots, links: see there) and, by mode:
#   (none)   source_lists, git's list and the layer folders' files, of which it reads the C++
#            sources and whatever their includes reach, and existing, every file under the layer
#            folders with links followed, against which include paths resolve;
#   deps     deps_list, ninja's dependency log, built_list, the objects that are there, and
#            existing; writes the layers' objects to objects_list;
#   symbols  objects_list and symbol_list, nm -A -P of those objects.
# Prints every offence as "  file:line: text  (why)" or "  file: why".
#
# Sources are lexed as the compiler's preprocessor lexes them: line splices (also with blanks after
# the backslash), "\r" and "\r\n" line ends, NUL bytes as blanks, block comments anywhere (also inside
# a directive, which then runs on past the line end), "//" comments, string, character and raw string
# literals, numbers with digit separators, "%:" for "#", a header name in angle brackets inside any
# directive (so __has_include(<a/*b>) hides nothing), and #include, #include_next and #import alike.
# Unlike the compiler, it reads every branch of #if, so an include behind a condition is checked too.

function fail(file, line, text, why,    key, j) {
  key = file SUBSEP line
  if (key in reported) return
  reported[key] = 1
  while ((j = index(text, NUL)) > 0) text = substr(text, 1, j - 1) "\\0" substr(text, j + 1)
  gsub(/^[ \t\f\v]+|[ \t\f\v]+$/, "", text)
  if (line) printf "  %s:%d: %s  (%s)\n", file, line, text, why
  else printf "  %s: %s\n", file, why
}

function layer_of(path,    part) {
  if (path ~ /^velmora\//) {
    if (path ~ /^velmora\/(app|model|scene|game)\//) { split(path, part, "/"); return part[2] }
    return "none"
  }
  if (path ~ /^(platform|vantoru|sonvexu)\//) return substr(path, 1, index(path, "/") - 1)
  if (path ~ /^(tests|tools|bench|fuzz)\//) return "outside"
  return "none"
}

# The library whose src/ folder holds the path, or "".
function private_to(path) {
  if (path ~ /^(platform|vantoru|sonvexu)\/src\//) return substr(path, 1, index(path, "/") - 1)
  if (path ~ /^platform\/media\/src\//) return "platform"
  return ""
}

# Drops "." and empty parts and folds "x/.." away; a ".." that climbs above the top stays.
function normalize(path,    part, n, i, out, m) {
  n = split(path, part, "/")
  m = 0
  for (i = 1; i <= n; i++) {
    if (part[i] == "" || part[i] == ".") continue
    if (part[i] == ".." && m > 0 && kept[m] != "..") { m--; continue }
    kept[++m] = part[i]
  }
  out = ""
  for (i = 1; i <= m; i++) out = out (i > 1 ? "/" : "") kept[i]
  return out
}

# The path with any symbolic link among its folders replaced by what it points at.
function real_path(path,    link) {
  for (link in link_target)
    if (path == link || index(path, link "/") == 1)
      return normalize(link_target[link] substr(path, length(link) + 1))
  return path
}

function folder_of(path) { return (index(path, "/") ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : ".") }

# Fills found[1..] with the files an include of name resolves to, looked for as the compiler does:
# a quoted name beside the includer first, then in the includer layer's include roots in order. The
# first hit is the one the compiler takes; #include_next may take any later one, so it keeps them all.
function resolve(includer, layer, delim, name, every,    n, i, count, candidate, root) {
  count = 0
  if (delim == "\"") {
    candidate = normalize(folder_of(includer) "/" name)
    if (candidate in existing) { found[++count] = candidate; if (!every) return count }
  }
  n = split(roots[layer], root, ",")
  for (i = 1; i <= n; i++) {
    candidate = normalize(root[i] "/" name)
    if (candidate in existing) { found[++count] = candidate; if (!every) return count }
  }
  return count
}

# Files to read; one seen through a symbolic link is not (the link is refused on its own).
function queue(path, kind) {
  if (path in seen || real_path(path) != path) return
  seen[path] = 1
  pending[++pending_count] = path
  pending_kind[pending_count] = kind
}

# Reads a file into logical lines: text[k] starts on physical line start[k]; spliced[k] says that
# backslash-newlines were joined into it.
function read_lines(file,    rc, raw, physical, joining, joined, first) {
  lines = 0; physical = 0; joining = 0
  while ((rc = (getline raw < file)) > 0) {
    physical++
    if (physical == 1) sub(/^\357\273\277/, "", raw)
    if (match(raw, /\\[ \t\f\v]*$/)) {
      if (!joining) { joining = 1; joined = ""; first = physical }
      joined = joined substr(raw, 1, RSTART - 1)
      continue
    }
    lines++
    if (joining) { text[lines] = joined raw; start[lines] = first; spliced[lines] = 1; joining = 0 }
    else { text[lines] = raw; start[lines] = physical; spliced[lines] = 0 }
  }
  if (joining) { lines++; text[lines] = joined; start[lines] = first; spliced[lines] = 1 }
  close(file)
  return rc
}

function next_line() { K++; L = text[K]; N = length(L); P = 1 }

# The compiler takes a NUL byte for a blank too.
function blank(c) { return c == " " || c == "\t" || c == "\f" || c == "\v" || c == NUL }

# Inside a block comment (ST 1) or a raw string (ST 2): moves past its end on this line, or to the end.
function inside(    j) {
  if (ST == 1) {
    j = index(substr(L, P), "*/")
    if (j) { P += j + 1; ST = 0 } else P = N + 1
  } else {
    touched_raw = 1
    j = index(substr(L, P), raw_end)
    if (j) { P += j - 1 + length(raw_end); ST = 0; suffix() } else P = N + 1
  }
}

# Blanks and block comments inside a directive; a comment carries the directive on to later lines.
function skip_blank() {
  while (1) {
    if (ST == 1) {
      inside()
      if (ST == 1 && K < lines) { next_line(); continue }
      if (ST == 1) return
      continue
    }
    if (P > N) return
    if (blank(substr(L, P, 1))) { P++; continue }
    if (substr(L, P, 2) == "/*") { ST = 1; P += 2; continue }
    return
  }
}

# One token at P, which is not a blank or a comment; returns an identifier as itself, a literal as
# its quote, a number as "0", a header name in a directive as "<>", and punctuation as itself.
function token(in_directive,    s, c, two, j) {
  s = substr(L, P)
  if (match(s, /^[A-Za-z_$][A-Za-z0-9_$]*/)) {
    c = substr(s, 1, RLENGTH)
    P += RLENGTH
    if (substr(L, P, 1) == "\"" && c ~ /^(u8|u|U|L)?R$/) { raw_string(in_directive); suffix(); return "\"" }
    # After __has_include( the compiler reads <...> as a header name, wherever it stands.
    if (c ~ /^__has_include(_next)?$/ && match(substr(L, P), /^[ \t\f\v]*\([ \t\f\v]*</)) {
      j = index(substr(L, P + RLENGTH), ">")
      if (j) P += RLENGTH + j
    }
    return c
  }
  if (match(s, /^\.?[0-9]([0-9A-Za-z_.]|'[0-9A-Za-z_]|[eEpP][-+])*/)) { P += RLENGTH; return "0" }
  c = substr(s, 1, 1)
  if (c == "\"" || c == "'") {
    # Ends at its closing quote or, unclosed, at the line's end, as the compiler's lexer does.
    if (c == "\"" && match(s, /^"([^"\\]|\\.)*"/)) P += RLENGTH
    else if (c == "'" && match(s, /^'([^'\\]|\\.)*'/)) P += RLENGTH
    else P = N + 1
    suffix()
    return c
  }
  if (in_directive && c == "<") {
    j = index(substr(s, 2), ">")
    if (j) { P += j + 1; return "<>" }
  }
  two = substr(s, 1, 2)
  if (two == "::" || two == "->") { P += 2; return two }
  if (two == "<%") { P += 2; return "{" }
  if (two == "%>") { P += 2; return "}" }
  if (two == "<:") { P += 2; return "[" }
  if (two == ":>") { P += 2; return "]" }
  P++
  return c
}

# A name right after a literal is its suffix ("s"R"(" is "s" with suffix R, then a plain string).
function suffix() {
  if (ST == 0 && match(substr(L, P), /^[A-Za-z_$][A-Za-z0-9_$]*/)) P += RLENGTH
}

# A raw string literal from its opening quote at P: R"delim( ... )delim". In a directive it ends at
# the line's end at the latest, as in the compiler.
function raw_string(in_directive,    s, j) {
  s = substr(L, P)
  if (!match(s, /^"[^ ()\\\t\v\f]*\(/) || RLENGTH > 18) {
    if (match(s, /^"([^"\\]|\\.)*"/)) P += RLENGTH; else P = N + 1
    return
  }
  raw_end = ")" substr(s, 2, RLENGTH - 2) "\""
  P += RLENGTH
  touched_raw = 1
  j = index(substr(L, P), raw_end)
  if (j) P += j - 1 + length(raw_end)
  else if (in_directive) P = N + 1
  else { ST = 2; P = N + 1 }
}

# Keeps the tokens of a layer's file for the class names: code in tok[], each directive's in dtok[]
# after a "#" of its own (a macro's body is read as if it stood alone).
function keep_token(t, in_directive) {
  if (!naming) return
  if (in_directive) { dtok[++dtokens] = t; dtok_line[dtokens] = start[K] }
  else { tok[++tokens] = t; tok_line[tokens] = start[K] }
}

# The rest of a directive's line; a block comment that crosses the line end carries it on.
function rest_of_directive(    c, two) {
  while (1) {
    while (P <= N) {
      if (ST == 1) { inside(); continue }
      c = substr(L, P, 1)
      if (blank(c)) { P++; continue }
      two = substr(L, P, 2)
      if (two == "/*") { ST = 1; P += 2; continue }
      if (two == "//") { P = N + 1; break }
      keep_token(token(1), 1)
    }
    if (ST == 1 && K < lines) { next_line(); continue }
    return
  }
}

function directive(    first_line, first_text, name, c, close_at, delim, path) {
  first_line = start[K]; first_text = L
  skip_blank()
  if (match(substr(L, P), /^[A-Za-z_][A-Za-z0-9_]*/)) {
    name = substr(L, P, RLENGTH)
    P += RLENGTH
    if (name == "include" || name == "include_next" || name == "import") {
      skip_blank()
      c = substr(L, P, 1)
      delim = ""; path = ""
      if (c == "\"" || c == "<") {
        close_at = index(substr(L, P + 1), c == "<" ? ">" : "\"")
        if (close_at) { delim = c; path = substr(L, P + 1, close_at - 1); P += close_at + 1 }
      }
      includes++
      inc_file[includes] = F; inc_layer[includes] = FL; inc_line[includes] = first_line
      inc_text[includes] = first_text; inc_delim[includes] = delim; inc_path[includes] = path
      inc_every[includes] = (name == "include_next")
    }
  }
  rest_of_directive()
}

function scan_file(    c, two, at_line_start) {
  ST = 0
  K = 0
  while (K < lines) {
    next_line()
    touched_raw = (ST == 2)
    at_line_start = 1
    while (P <= N) {
      if (ST) { inside(); continue }
      c = substr(L, P, 1)
      if (blank(c)) { P++; continue }
      two = substr(L, P, 2)
      if (two == "/*") { ST = 1; P += 2; continue }
      if (two == "//") break
      # A "#" after nothing but blanks and comments starts a directive, even after a comment that
      # began on an earlier line (the compiler takes it so).
      if (at_line_start && (c == "#" || two == "%:")) {
        P += (c == "#") ? 1 : 2
        keep_token("#", 1)
        directive()
        break
      }
      at_line_start = 0
      keep_token(token(0), 0)
    }
    # Inside a raw string the compiler undoes line splices, so lines read here and lines compiled
    # would differ; such a string is refused rather than guessed at.
    if (spliced[K] && touched_raw) fail(F, start[K], text[K], "a line splice inside a raw string literal")
  }
}

function check_include(i,    file, layer, path, delim, first, target, why, n, j, r, rl, priv) {
  file = inc_file[i]; layer = inc_layer[i]; path = inc_path[i]; delim = inc_delim[i]
  if (delim == "") {
    fail(file, inc_line[i], inc_text[i], "the path is not written out as \"...\" or <...>")
    return
  }
  if (("/" path "/") ~ /\/\.\.\//) { fail(file, inc_line[i], inc_text[i], "the path climbs with \"..\""); return }
  if (substr(path, 1, 1) == "/") { fail(file, inc_line[i], inc_text[i], "an absolute path"); return }
  if (layer == "outside" || layer == "none") return
  # The path as written: its first folder names the layer it reaches.
  path = normalize(path)
  if (index(path, "/")) {
    first = substr(path, 1, index(path, "/") - 1)
    if (first in owner) {
      target = owner[first]
      if (target != layer) {
        if (first in private) {
          fail(file, inc_line[i], inc_text[i], first "/ is private to " target)
          return
        }
        if (!((layer, target) in may)) {
          fail(file, inc_line[i], inc_text[i], layer " may not include " target "; it may include: " may_list[layer])
          return
        }
      }
    } else if (delim == "\"") {
      fail(file, inc_line[i], inc_text[i], "no layer owns " first "/")
      return
    }
  }
  # The file the compiler would open: where it really lies decides.
  n = resolve(file, layer, delim, path, inc_every[i])
  if (!n && delim == "\"") {
    fail(file, inc_line[i], inc_text[i], "a quoted path that names no file beside it or under the include roots of " layer)
    return
  }
  for (j = 1; j <= n; j++) {
    r = real_path(found[j])
    rl = layer_of(r)
    queue(r, rl)
    priv = private_to(r)
    why = ""
    if (rl == "none" || rl == "outside") why = "it reaches " r ", which lies in no layer's folder"
    else if (priv != "" && priv != layer) why = "it reaches " r ", private to " priv
    else if (rl != layer && !((layer, rl) in may))
      why = "it reaches " r "; " layer " may not include " rl "; it may include: " may_list[layer]
    if (why != "") { fail(file, inc_line[i], inc_text[i], why); return }
  }
}

# Class names. A stream of tokens (S[1..n], lines SL) is walked with a stack of scopes: namespaces and
# classes name their scope, any other brace (a function, an initializer) adds nothing. A directive's
# tokens, after their "#", start again at the top. Recorded: every class, struct, union or enum a
# layer defines, by qualified name (defined[name] holds " layer layer "), and every name a file
# declares or writes qualified (Scene::Menu), with the qualified names it may stand for.
function is_word(t) { return t ~ /^[A-Za-z_$]/ }

function is_key(t) { return t == "class" || t == "struct" || t == "union" || t == "enum" }

# The scope's name: every namespace and class around, or (namespaces_only) the namespaces alone;
# kept per depth as scopes open.
function scope_name(namespaces_only) {
  return namespaces_only ? scope_namespaces[depth] : scope_full[depth]
}

function open_scope(kind, name) {
  depth++
  scope_kind[depth] = kind
  scope_full[depth] = scope_full[depth - 1]
  scope_namespaces[depth] = scope_namespaces[depth - 1]
  if (kind != "") scope_full[depth] = scope_full[depth] (scope_full[depth] == "" ? "" : "::") name
  if (kind == "namespace") scope_namespaces[depth] = scope_full[depth]
  # In a class inside a namespace, the namespaces alone stop at the namespace.
  if (kind == "class") scope_namespaces[depth] = scope_namespaces[depth - 1]
}

# Past attributes and alignment at S[j]: [[...]], alignas(...), __attribute__((...)), __declspec(...).
function past_decoration(S, n, j,    level) {
  while (j <= n) {
    if (S[j] == "[" && S[j + 1] == "[") {
      level = 0
      for (; j <= n; j++) { if (S[j] == "[") level++; else if (S[j] == "]" && --level == 0) break }
      j++
    } else if ((S[j] == "alignas" || S[j] == "__attribute__" || S[j] == "__declspec") && S[j + 1] == "(") {
      level = 0
      for (j++; j <= n; j++) { if (S[j] == "(") level++; else if (S[j] == ")" && --level == 0) break }
      j++
    } else return j
  }
  return j
}

# A name at S[j]: [::] word (:: word)*; sets chain (with a leading "::" kept) and returns the index
# after it.
function read_chain(S, n, j) {
  chain = ""
  if (S[j] == "::") { chain = "::"; j++ }
  while (j <= n && is_word(S[j])) {
    chain = chain S[j]
    j++
    if (S[j] == "::" && is_word(S[j + 1])) { chain = chain "::"; j++ } else break
  }
  return j
}

# The class head that a "{" at S[i] closes, if any: sets head_kind ("namespace", "class" or "") and
# head_name.
function read_head(S, i,    b, j, k, level, angle) {
  for (b = i - 1; b >= 1; b--) if (S[b] == ";" || S[b] == "{" || S[b] == "}" || S[b] == "#") break
  head_kind = ""; head_name = ""
  for (j = i - 1; j > b; j--)
    if (S[j] == "namespace") {
      head_kind = "namespace"
      for (k = j + 1; k < i; k++) if (S[k] != "inline" && S[k] != "[" && S[k] != "]") head_name = head_name S[k]
      if (head_name == "") head_name = "(anonymous)"
      return
    }
  level = 0; angle = 0
  for (j = b + 1; j < i; j++) {
    if (S[j] == "(") level++
    else if (S[j] == ")") level--
    else if (S[j] == "<") angle++
    else if (S[j] == ">") angle--
    else if (level == 0 && angle <= 0 && is_key(S[j])) break
  }
  if (j >= i) return
  k = j + 1
  if (S[j] == "enum" && (S[k] == "class" || S[k] == "struct")) k++
  k = past_decoration(S, i, k)
  if (k == i) { head_kind = "class"; head_name = "(anonymous)"; return }
  k = read_chain(S, i, k)
  # "class EXPORT_MACRO Name": a name in capitals before the class's own is an export macro.
  if (chain ~ /^[A-Z][A-Z0-9_]*$/ && k < i && is_word(S[k]) && S[k] != "final") k = read_chain(S, i, k)
  if (S[k] == "final") k++
  if (k == i || S[k] == ":") { head_kind = "class"; head_name = (chain == "" ? "(anonymous)" : chain) }
}

# Whether the scope lies inside a function or another brace that is no namespace or class: a class
# defined there is local and no layer's to share.
function in_block(    i) {
  for (i = 1; i <= depth; i++) if (scope_kind[i] == "") return 1
  return 0
}

# A class name that a file defines or declares (exact: the first name it may stand for is the class
# meant) or names (the first that some layer defines is the class meant), written as chain in the
# scope named outer. Kept once per file, name and scope; what it may stand for is worked out at the
# end, and only for names whose last part some class has.
function note(kind, chain, outer, line, exact,    key) {
  key = F SUBSEP kind SUBSEP chain SUBSEP outer
  if (key in noted) return
  noted[key] = 1
  notes++
  note_kind[notes] = kind; note_chain[notes] = chain; note_outer[notes] = outer; note_exact[notes] = exact
  note_file[notes] = F; note_line[notes] = line; note_layer[notes] = FL
}

# The qualified names a chain written in scope outer may stand for, innermost first, as name lookup
# tries them: X in A::B is A::B::X, A::X or X.
function candidates(chain, outer,    names) {
  if (substr(chain, 1, 2) == "::") return " " substr(chain, 3) " "
  names = " "
  while (outer != "") {
    names = names outer "::" chain " "
    if (!sub(/(::)?[^:]*$/, "", outer)) break
  }
  return names chain " "
}

function read_names(S, SL, n,    i, t, j, k, q) {
  depth = 0
  scope_full[0] = ""; scope_namespaces[0] = ""
  for (i = 1; i <= n; i++) {
    t = S[i]
    if (t == "#") { depth = 0; continue }
    if (t == "{") {
      read_head(S, i)
      open_scope(head_kind, head_name)
      # A class inside an unnamed namespace belongs to its file alone: no other file can name it.
      if (head_kind == "class" && head_name != "(anonymous)" && !in_block() && scope_name(0) !~ /\(anonymous\)/) {
        q = scope_name(0)
        defined[q] = (q in defined ? defined[q] : " ") FL " "
        last_part[last_of(q)] = 1
        note("defines", "::" q, "", SL[i], 1)
      }
      continue
    }
    if (t == "}") { if (depth > 0) depth--; continue }
    if (is_key(t) && !(t != "enum" && S[i - 1] == "enum")) {
      # A declaration or a use: class X; friend class X; class X* p; not a template parameter
      # (class T>, class T = ...) nor a definition (read at its brace) nor a specialization.
      k = i + 1
      if (t == "enum" && (S[k] == "class" || S[k] == "struct")) k++
      k = past_decoration(S, n, k)
      if (!(S[k] == "::" || is_word(S[k]))) continue
      j = read_chain(S, n, k)
      if (S[j] == "{" || S[j] == ":" || S[j] == "final" || S[j] == "<" || S[j] == ">" || S[j] == "," || S[j] == "=" || S[j] == ".") continue
      if (is_word(S[j]) && (S[j + 1] == "{" || S[j + 1] == ":" || S[j + 1] == "final")) continue
      # "class X;" declares X in its scope; "friend class X;", "class X* p" name a class that lookup
      # finds, or else declare it in the namespace around.
      if (S[j] == ";" && S[i - 1] != "friend") note("declares", chain, scope_name(0), SL[i], 1)
      else note("declares", chain, scope_name(1), SL[i], 0)
      i = j - 1
      continue
    }
    if (t == "::" && is_word(S[i + 1]) || is_word(t) && !(t in keyword)) {
      if (S[i - 1] == "::" || S[i - 1] == "." || S[i - 1] == "->") continue
      j = read_chain(S, n, i)
      # The name and every leading part of it: Scene::Menu::Open names Scene::Menu and Scene.
      q = chain
      while (q != "" && q != "::") {
        note("names", q, scope_name(0), SL[i], 0)
        if (!sub(/(::)?[^:]*$/, "", q)) break
      }
      i = j - 1
    }
  }
}

function last_of(name) {
  sub(/^.*::/, "", name)
  return name
}

# A file may define, declare or name a class that a layer it may not include defines only where the
# same name is a class of its own layer or of one it may include; a definition or declaration of
# exactly such a name is refused whoever else defines it, as it is that class again by hand.
function check_names(    i, j, n, list, name, k, others, m, layer, own, barred_layer) {
  for (i = 1; i <= notes; i++) {
    if (!(last_of(note_chain[i]) in last_part)) continue
    n = split(candidates(note_chain[i], note_outer[i]), list, " ")
    for (j = 1; j <= n; j++) if (list[j] in defined) break
    if (j > n) continue
    name = list[j]
    k = split(defined[name], others, " ")
    own = 0; barred_layer = ""
    for (m = 1; m <= k; m++) {
      layer = others[m]
      if (layer == note_layer[i] || (note_layer[i], layer) in may) own = 1
      else barred_layer = layer
    }
    if (barred_layer != "" && (!own || note_exact[i]))
      fail(note_file[i], note_line[i], note_kind[i] " " name,
        name " is a class of " barred_layer ", which " note_layer[i] " may not include")
  }
}

# A path as the build wrote it (relative to the build folder, or absolute), as a path in the tree, or
# "" outside it.
function tree_path(path) {
  if (substr(path, 1, 1) != "/") path = build_folder "/" path
  path = "/" normalize(path)
  if (index(path, tree "/") != 1) return ""
  return real_path(substr(path, length(tree) + 2))
}

# Why a file of one layer may not have the path, or "". Files the build makes (a precompiled header)
# are not the tree's sources and do not count.
function barred(layer, path,    to, priv) {
  to = layer_of(path)
  priv = private_to(path)
  if (to == "none" && path !~ /^velmora\//) return ""
  if (to == "none" || to == "outside") return "no layer's folder holds it"
  if (priv != "" && priv != layer) return "private to " priv
  if (to != layer && !((layer, to) in may)) return layer " may not include " to
  return ""
}

# Ninja's dependency log: "object: #deps ..." and then the files the compiler opened. Every header that a layer's object pulled in must lie where its layer may include; writes
# "object<TAB>source<TAB>layer" to objects_list for the symbol check.
function read_deps(    line, object, source, layer, path, why, first_why, more, expect_source) {
  while (1) {
    if ((getline line < deps_list) <= 0) line = "(end)"
    if (line ~ /^[^ ]/) {
      if (source != "" && first_why != "")
        fail(source, 0, "", "its object pulled in " first_why (more ? " and " more " more such files" : ""))
      if (line == "(end)") break
      object = line
      sub(/: #deps .*$/, "", object)
      source = ""; first_why = ""; more = 0; expect_source = 1
      continue
    }
    if (line !~ /^    /) continue
    path = line
    sub(/^ +/, "", path)
    # The source is the first file of a source's name (a sanitizer's list may come before it).
    if (expect_source) {
      if (path !~ /\.(c|cc|cpp|cxx|c\+\+)$/) continue
      expect_source = 0
      source = tree_path(path)
      layer = layer_of(source)
      if ((layer in is_layer) && (object in built) && (source in existing)) printf "%s\t%s\t%s\n", object, source, layer > objects_list
      else source = ""
      continue
    }
    if (source == "") continue
    path = tree_path(path)
    if (path == "" || (why = barred(layer, path)) == "") continue
    if (first_why == "") first_why = path " (" why ")"
    else more++
  }
  close(deps_list)
  close(objects_list)
}

# nm -A -P of the layers' objects: no object may need a symbol that objects of a layer it may include
# (or its own) do not define, but the objects of a layer it may not include do.
function read_symbols(    line, part, object, layer, name, kind, i, j, k, list, ok, owner_layer) {
  while ((getline line < objects_list) > 0) {
    split(line, part, "\t")
    source_of[part[1]] = part[2]; layer_at[part[1]] = part[3]
  }
  close(objects_list)
  while ((getline line < symbol_list) > 0) {
    split(line, part, " ")
    object = part[1]; sub(/:$/, "", object)
    if (!(object in layer_at)) continue
    name = part[2]; kind = part[3]
    layer = layer_at[object]
    if (kind ~ /^[TDBRGSC]$/) { if (!((name, layer) in defines)) { defines[name, layer] = 1; definers[name] = definers[name] " " layer } }
    else if (kind == "U") { needs++; need_name[needs] = name; need_object[needs] = object }
  }
  close(symbol_list)
  for (i = 1; i <= needs; i++) {
    name = need_name[i]
    if (!(name in definers)) continue
    layer = layer_at[need_object[i]]
    k = split(definers[name], list, " ")
    ok = 0; owner_layer = ""
    for (j = 1; j <= k; j++) {
      if (list[j] == layer || (layer, list[j]) in may) ok = 1
      else owner_layer = list[j]
    }
    if (!ok)
      fail(source_of[need_object[i]], 0, "", "its object needs " name ", which only " owner_layer " defines; " layer " may not include " owner_layer)
  }
}

BEGIN {
  RS = "\r\n|\r|\n"
  NUL = sprintf("%c", 0)
  n = split(owners, list, " ")
  for (i = 1; i <= n; i++) { split(list[i], pair, ":"); owner[pair[1]] = pair[2] }
  n = split(allowed, list, " ")
  for (i = 1; i <= n; i++) {
    split(list[i], pair, ":"); may_list[pair[1]] = pair[2]
    m = split(pair[2], others, ",")
    for (j = 1; j <= m; j++) may[pair[1], others[j]] = 1
  }
  n = split(include_roots, list, " ")
  for (i = 1; i <= n; i++) { split(list[i], pair, ":"); roots[pair[1]] = pair[2] }
  n = split(links, list, " ")
  for (i = 1; i <= n; i++) { split(list[i], pair, "="); link_target[pair[1]] = pair[2] }
  split(layers, list, " ")
  for (i in list) is_layer[list[i]] = 1
  # Words that never name a class, passed over when reading names.
  n = split("alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t const " \
    "consteval constexpr constinit const_cast continue co_await co_return co_yield decltype default " \
    "delete do double dynamic_cast else explicit export extern false float for friend goto if inline " \
    "int long mutable namespace new noexcept not nullptr operator or override private protected " \
    "public register reinterpret_cast requires return short signed sizeof static static_assert " \
    "static_cast switch template this thread_local throw true try typedef typeid typename unsigned " \
    "using virtual void volatile wchar_t while", list, " ")
  for (i = 1; i <= n; i++) keyword[list[i]] = 1
  if (mode == "deps") {
    while ((getline path < built_list) > 0) built[path] = 1
    while ((getline path < existing_list) > 0) existing[path] = 1
    read_deps()
    exit
  }
  if (mode == "symbols") { read_symbols(); exit }

  while ((getline path < existing_list) > 0) existing[path] = 1
  close(existing_list)
  # The C++ sources of both lists, each with its layer ("outside" above the layers, "none" where no
  # layer owns the folder: velmora/ itself is no layer, only its four layer folders are); a library's
  # folders under src/ are its private include prefixes.
  n = split(source_lists, list, " ")
  for (i = 1; i <= n; i++) {
    while ((getline path < list[i]) > 0) {
      if (path !~ /\.(h|hh|hpp|hxx|h\+\+|inl|ipp|tpp|tcc|txx|inc|c|cc|cpp|cxx|c\+\+|ixx|cppm)$/) continue
      queue(path, layer_of(path))
      if (match(path, /^(vantoru|sonvexu)\/src\/[^\/]+\/./)) {
        split(path, part, "/")
        owner[part[3]] = part[1]
        private[part[3]] = 1
      }
    }
    close(list[i])
  }

  # Reading a file may queue the files its includes reach, whatever their names end in.
  for (q = 1; q <= pending_count; q++) {
    F = pending[q]; FL = pending_kind[q]
    if (FL == "none") fail(F, 0, "", "a source outside the layer folders and tests/, tools/, bench/, fuzz/")
    if (read_lines(F) < 0) { fail(F, 0, "", "cannot be read"); continue }
    naming = (FL in is_layer)
    first_include = includes + 1
    tokens = 0; dtokens = 0
    scan_file()
    for (i = first_include; i <= includes; i++) check_include(i)
    if (naming) { read_names(tok, tok_line, tokens); read_names(dtok, dtok_line, dtokens) }
  }
  check_names()
  exit
}
